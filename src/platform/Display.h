// The display mode. The program asks for 1024 x 768 at 32 bits; the layer shows it full screen
// on the desktop with that logical size, scaled to fit and letterboxed, with input mapped back,
// and never changes the user's desktop resolution.
#pragma once

namespace platform {

class Window;

class DisplayMode {
  public:
    // The three steps of switching; each returns false on failure.
    bool create();                                   // a display to work on
    bool set_exclusive(Window* window);              // full screen for the window
    bool set_mode(int width, int height, int bits);  // the logical size
    // Leaves full screen and forgets the display.
    void restore();
    bool active() const { return window_ != nullptr; }

  private:
    Window* window_ = nullptr;
    bool created_ = false;
};

}  // namespace platform
