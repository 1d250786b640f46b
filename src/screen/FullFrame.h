// A full frame of the page screen: border, page and title composed out of sight and shown in one copy.
#pragma once

#include "platform/Drawing.h"
#include "platform/Window.h"

// The paint of the page screen. The window takes no input while the frame is composed, and the
// input that arrived meanwhile is thrown away; afterwards the window has the keyboard focus.
void ComposeFullFrame(platform::Window* window, platform::Canvas& paint_canvas);
