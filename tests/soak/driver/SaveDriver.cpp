// Saves the pages of the book in the current folder over and over, each time in a new colour,
// until it is killed: the crash-safety test kills it at random moments of its saves.
#include <cstdint>

#include "pages/LoadPages.h"
#include "pages/PageCounter.h"

int main() {
    for (uint32_t generation = 0;; ++generation) {
        for (int position = 0; position < kPagePositions; ++position) {
            LoadPages pages;
            if (!pages.LoadCOL(PageFileNames[position], TopFileNames[position])) return 1;
            // Every area pixel of the page takes the colour of this generation.
            const uint8_t color = static_cast<uint8_t>(1 + (generation + position) % 224);
            for (int y = 0; y < pages.Height(); ++y) {
                for (int x = 0; x < pages.Width(); ++x) {
                    if (pages.PixelAt(x, y) != 0) pages.PixelAt(x, y) = color;
                }
            }
            if (!pages.SaveBMP(PageFileNames[position])) return 2;
        }
    }
}
