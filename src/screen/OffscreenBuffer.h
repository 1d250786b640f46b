// A drawing surface out of sight in which a whole frame is composed before it is shown with one copy.
#pragma once

#include "platform/Drawing.h"

class OffscreenBuffer {
  public:
    // The buffer's pixels are 32-bit like every surface of the screen; their initial content is
    // not to be relied on.
    OffscreenBuffer(int width, int height);
    virtual ~OffscreenBuffer() = default;
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

    platform::Canvas& GetMemDC() { return m_memDC; }
    const platform::Surface& GetBitmap() const { return m_bitmap; }

    // Copies the whole buffer to (x, y) of the target. Returns 1.
    int BlitTo(platform::Canvas& target, int x, int y) const;

  private:
    // The bitmap comes first: the drawing context drawing into it is made from it.
    platform::Surface m_bitmap;
    platform::Canvas m_memDC;
    int m_width;
    int m_height;
};
