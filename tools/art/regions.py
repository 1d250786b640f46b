"""4-connected regions of a label image, by runs: pixels join when they touch sideways or up and down
and carry the same value."""
import numpy as np


def label(image):
    """Returns (labels, count): labels[y, x] = region number 0..count-1 for every pixel."""
    h, w = image.shape
    parent = []

    def find(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    runs_per_row = []
    for y in range(h):
        row = image[y]
        starts = np.flatnonzero(np.concatenate(([True], row[1:] != row[:-1])))
        ends = np.concatenate((starts[1:], [w]))
        runs = []
        for s, e in zip(starts.tolist(), ends.tolist()):
            parent.append(len(parent))
            runs.append((s, e, row[s], len(parent) - 1))
        if y > 0:
            above = runs_per_row[-1]
            i = 0
            for s, e, v, r in runs:
                while i < len(above) and above[i][1] <= s:
                    i += 1
                j = i
                while j < len(above) and above[j][0] < e:
                    if above[j][2] == v:
                        ra, rb = find(above[j][3]), find(r)
                        if ra != rb:
                            parent[rb] = ra
                    j += 1
        runs_per_row.append(runs)
    roots = {}
    labels = np.zeros((h, w), np.int32)
    for y, runs in enumerate(runs_per_row):
        for s, e, v, r in runs:
            labels[y, s:e] = roots.setdefault(find(r), len(roots))
    return labels, len(roots)
