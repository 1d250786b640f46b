// The six delivered pages: valid page files, and line drawings whose areas are closed as drawn.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <sstream>

#include "resources/BookFiles.h"

using namespace book_files;

namespace {

constexpr int kBookPages[] = {7, 9, 11, 15, 49, 0};
constexpr int W = 844, H = 540;

std::string Stem(int page) {
    char name[16];
    std::snprintf(name, sizeof name, "p%04d", page);
    return name;
}

// Checks the headers all three files share; returns false when the file is not a "T1" bitmap.
bool CheckHeaders(const std::vector<uint8_t>& b, int bits, const std::string& what) {
    if (b.size() < 54 || b[0] != 0x54 || b[1] != 0x31) {
        ADD_FAILURE() << what << " is not a page file";
        return false;
    }
    EXPECT_EQ(Le32(b, 2), b.size()) << what << " bfSize";
    EXPECT_EQ(Le16(b, 6), 0u) << what << " bfReserved1";
    EXPECT_EQ(Le32(b, 14), 40u) << what << " biSize";
    EXPECT_EQ(Le16(b, 26), 1u) << what << " biPlanes";
    EXPECT_EQ(Le16(b, 28), uint32_t(bits)) << what << " biBitCount";
    EXPECT_EQ(Le32(b, 30), 0u) << what << " biCompression";
    EXPECT_EQ(Le32(b, 10) + Le32(b, 34), b.size()) << what << " biSizeImage";
    return true;
}

// The page as area (true) and outline pixels, top row first.
std::vector<bool> ReadBlankPage(int page) {
    std::vector<uint8_t> b = ReadFile("book/Save1001/" + Stem(page) + "b.tl1");
    if (!CheckHeaders(b, 1, Stem(page) + "b")) return {};
    EXPECT_EQ(int32_t(Le32(b, 18)), W);
    EXPECT_EQ(int32_t(Le32(b, 22)), H);
    EXPECT_EQ(Le32(b, 10), 62u) << "file header, info header and a 2-entry colour table";
    EXPECT_EQ(Le32(b, 34), 108u * H);
    if (b.size() != 62u + 108u * H) return {};
    std::vector<bool> area(W * H);
    for (int y = 0; y < H; ++y) {
        const uint8_t* row = b.data() + 62 + 108 * (H - 1 - y);
        for (int x = 0; x < W; ++x) area[y * W + x] = row[x / 8] & (0x80 >> (x % 8));
    }
    return area;
}

// 4-connected areas: the fill spreads only sideways and up and down.
std::vector<int> LabelAreas(const std::vector<bool>& area, std::vector<int>& sizes) {
    std::vector<int> label(area.size(), -1);
    for (int start = 0; start < W * H; ++start) {
        if (!area[start] || label[start] >= 0) continue;
        int id = int(sizes.size());
        sizes.push_back(0);
        std::deque<int> queue{start};
        label[start] = id;
        while (!queue.empty()) {
            int p = queue.front();
            queue.pop_front();
            ++sizes[id];
            int x = p % W, y = p / W;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                int q = ny * W + nx;
                if (area[q] && label[q] < 0) {
                    label[q] = id;
                    queue.push_back(q);
                }
            }
        }
    }
    return label;
}

struct DrawnArea {
    int x, y, color, pixels;
};

// The areas the drawing source defines for a page: one line each, a point inside it, its colour, its size.
std::vector<DrawnArea> ReadDrawnAreas(int page) {
    std::vector<uint8_t> text = ReadFile("tools/art/areas/" + Stem(page) + ".txt");
    std::istringstream in(std::string(text.begin(), text.end()));
    std::vector<DrawnArea> areas;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        DrawnArea a{};
        std::istringstream(line) >> a.x >> a.y >> a.color >> a.pixels;
        areas.push_back(a);
    }
    return areas;
}

}  // namespace

TEST(PageFiles, EveryPageHasItsAreasClosedAsDrawn) {
    for (int page : kBookPages) {
        SCOPED_TRACE(Stem(page));
        std::vector<bool> area = ReadBlankPage(page);
        ASSERT_EQ(area.size(), size_t(W * H));
        std::vector<int> sizes;
        std::vector<int> label = LabelAreas(area, sizes);
        std::vector<DrawnArea> drawn = ReadDrawnAreas(page);
        EXPECT_GE(drawn.size(), 30u);
        EXPECT_LE(drawn.size(), 80u);
        // As many areas as drawn: a gap in a line would merge two, a stray line would split one.
        EXPECT_EQ(sizes.size(), drawn.size());
        std::set<int> seen;
        for (const DrawnArea& a : drawn) {
            ASSERT_TRUE(a.x >= 0 && a.x < W && a.y >= 0 && a.y < H);
            int id = label[a.y * W + a.x];
            ASSERT_GE(id, 0) << "the point of an area lies on a line at " << a.x << "," << a.y;
            EXPECT_TRUE(seen.insert(id).second) << "two drawn areas run together at " << a.x << "," << a.y;
            EXPECT_EQ(sizes[id], a.pixels) << "at " << a.x << "," << a.y;
            EXPECT_GE(a.color, 1);
            EXPECT_LE(a.color, 224);
        }
        for (int n : sizes) EXPECT_GE(n, 30) << "an area too small to colour";
        // Outlines are real lines, not stray dots: every outline pixel has an outline neighbour.
        int isolated = 0;
        for (int y = 1; y < H - 1; ++y)
            for (int x = 1; x < W - 1; ++x)
                if (!area[y * W + x] && area[y * W + x - 1] && area[y * W + x + 1] && area[(y - 1) * W + x] &&
                    area[(y + 1) * W + x])
                    ++isolated;
        EXPECT_EQ(isolated, 0);
    }
}

TEST(PageFiles, TopAndSolutionImagesAreTrueColourPageFiles) {
    for (int page : kBookPages) {
        SCOPED_TRACE(Stem(page));
        std::vector<uint8_t> top = ReadFile("book/Save1001/" + Stem(page) + "a.tl1");
        ASSERT_TRUE(CheckHeaders(top, 24, "top image"));
        EXPECT_EQ(int32_t(Le32(top, 18)), W);
        EXPECT_EQ(int32_t(Le32(top, 22)), 48);
        EXPECT_EQ(Le32(top, 10), 54u);
        EXPECT_EQ(Le32(top, 34), 844u * 3 * 48);

        std::vector<uint8_t> solution = ReadFile("book/Save1001/" + Stem(page) + "c.tl1");
        ASSERT_TRUE(CheckHeaders(solution, 24, "solution image"));
        int32_t w = int32_t(Le32(solution, 18)), h = int32_t(Le32(solution, 22));
        // As large as the Solution dialog shows, in the page's proportions.
        EXPECT_EQ(w, 272);
        EXPECT_EQ(h, 174);
        EXPECT_EQ(Le32(solution, 34), uint32_t((w * 3 + 3) / 4 * 4 * h));
        // A coloured-in picture, not a blank one.
        std::set<uint32_t> colours;
        for (size_t i = 54; i + 2 < solution.size(); i += 3)
            colours.insert(solution[i] | solution[i + 1] << 8 | solution[i + 2] << 16);
        EXPECT_GT(colours.size(), 20u);
    }
}
