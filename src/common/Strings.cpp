/*
 * Looks up user messages by number and hands out copies in two static buffers. A caller that needs
 * two texts at once must load them into different buffers.
 */
#include "common/Strings.h"

#include <cstring>

namespace {

struct StringEntry {
    int id;
    const char* text;
};

constexpr StringEntry kStringTable[] = {
    {1, "Start Up"},
    {2, "Could not start timer."},
    {3, "Tallyhue needs a screen of at least 1024 x 768 pixels."},
    {4, "Tallyhue is already open."},
    {5, "Coloring Book"},
    {6, "Tallyhue could not start its music."},
    {7, "This is not a coloring book page."},
    {8, "The file %s is missing."},
    {9, "All of the coloring book pages are missing or damaged. The program is unusable."},
    {12,
     "Some of your coloring could not be saved, because the book's folder is missing, full or "
     "read-only. It is lost when the program ends."},
};

constexpr int kBufferSize = 512;
// With its terminator, the longest text takes 511 of the 512 bytes.
constexpr size_t kLongestText = 510;
char TextBuffers[2][kBufferSize];

}  // namespace

// A buffer number other than 1 means buffer 0. The target is emptied before the search, so an
// unknown id returns an empty string, not the previous text or null.
const char* GetResString(int id, int buffer) {
    char* target = TextBuffers[buffer == 1 ? 1 : 0];
    target[0] = '\0';
    for (const StringEntry& entry : kStringTable) {
        if (entry.id == id) {
            size_t length = std::strlen(entry.text);
            if (length > kLongestText) length = kLongestText;
            std::memcpy(target, entry.text, length);
            target[length] = '\0';
            break;
        }
    }
    return target;
}
