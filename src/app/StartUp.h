// Start-up and end of the program: the single-instance check, the main window, the display mode,
// the message loop and the clean-up when the main window is destroyed.
#pragma once

#include <cstdint>

#include "platform/SingleInstance.h"

namespace platform {
class Window;
}

// Holds the single-instance lock for as long as the program runs.
class SingleInstanceGuard {
  public:
    virtual ~SingleInstanceGuard() = default;
    // True when no other copy runs; false when one does, after bringing that copy's window forward.
    bool IsOnlyInstance(const char* name);

  private:
    platform::InstanceLock m_lock;
};

extern const char* const kMutexName;
extern const char* const kMainWindowClass;

int WinMain();
void RegisterMainWindowClass();
platform::Window* CreateMainWindow();
int SetFullScreenMode(platform::Window* window);
int RestoreScreenMode();
int OnDestroy(platform::Window* window);
// The border and title bitmaps of the page screen, loaded on the first call: once the intro stands
// drawn, or when OK leaves it before that.
void LoadPageScreenBitmaps();
