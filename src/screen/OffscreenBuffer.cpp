// The off-screen buffer: a surface of its own and a memory drawing context on it.
#include "screen/OffscreenBuffer.h"

OffscreenBuffer::OffscreenBuffer(int width, int height)
    : m_bitmap(width, height), m_memDC(platform::memory_canvas(m_bitmap)), m_width(width), m_height(height) {}

int OffscreenBuffer::BlitTo(platform::Canvas& target, int x, int y) const {
    platform::blit(target, x, y, m_width, m_height, m_bitmap, 0, 0);
    return 1;
}
