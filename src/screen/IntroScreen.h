// The intro screen: the dot pattern over the whole screen, two bands of it off the pattern's grid
// along the picture's right and bottom edges, and the intro picture.
#pragma once

#include <memory>

#include "platform/Drawing.h"

// Draws the intro screen onto the target when it is built; lives for one paint.
class IntroScreen {
  public:
    explicit IntroScreen(platform::Canvas& target);
    virtual ~IntroScreen() = default;
    IntroScreen(const IntroScreen&) = delete;
    IntroScreen& operator=(const IntroScreen&) = delete;

    // Composes the whole intro in an off-screen buffer and shows it with one copy.
    void Paint(platform::Canvas& target);
    // Copies the intro picture whole to (x, y). Returns 1.
    static int DrawPicture(platform::Canvas& canvas, int x, int y);

  private:
    std::unique_ptr<platform::Surface> m_hbmBackground;
    std::unique_ptr<platform::Surface> m_hbmBand;
};
