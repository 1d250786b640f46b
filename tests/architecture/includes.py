#!/usr/bin/env python3
"""Which subsystem of src/ may include which: each stands on those below it and never on one that
stands on it, so that each can be built and tested without those above it. Prints every include
that breaks the order and exits 1 if there is one. Usage: includes.py SRC_DIR"""
import os
import re
import sys

# Each subsystem with the subsystems it may include (its own files aside).
MAY_INCLUDE = {
    "resources": set(),
    "platform": {"resources"},
    "common": {"platform"},
    "sound": {"platform"},
    "music": {"common", "platform"},
    "pages": {"common", "platform", "sound"},
    "print": {"common", "pages", "platform"},
    "screen": {"common", "pages", "platform", "sound"},
    "app": {"common", "music", "pages", "platform", "print", "screen", "sound"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')

src = sys.argv[1]
faults = []
for subsystem in sorted(os.listdir(src)):
    folder = os.path.join(src, subsystem)
    if not os.path.isdir(folder):
        continue
    if subsystem not in MAY_INCLUDE:
        faults.append(f"{subsystem}/: a subsystem with no place in the order")
        continue
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    if included != subsystem and included in MAY_INCLUDE and included not in MAY_INCLUDE[subsystem]:
                        faults.append(f"{os.path.relpath(path, src)}:{number}: {subsystem} includes {included}/")

print("\n".join(faults) if faults else "every include keeps the order of the subsystems")
sys.exit(1 if faults else 0)
