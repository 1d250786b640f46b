// Message numbers, key codes and flags of the window system. The numbers are part of the
// program's design: handlers drop keyboard messages 256-264 and mouse messages 512-521 by range.
#pragma once

#include <cstdint>

namespace platform {

class Window;

enum : uint32_t {
    WM_CREATE = 1,
    WM_DESTROY = 2,
    WM_SETFOCUS = 7,
    WM_KILLFOCUS = 8,
    WM_PAINT = 15,
    WM_CLOSE = 16,
    WM_QUIT = 18,
    WM_ERASEBKGND = 20,   // wparam: Canvas* of the window
    WM_ENDSESSION = 22,   // wparam: 1, the session ends (see end_session in Window.h)
    WM_ACTIVATEAPP = 28,  // wparam: 1 when the program becomes the active one, 0 when it stops being it
    WM_SETCURSOR = 32,
    WM_DRAWITEM = 43,   // lparam: DrawItem*
    WM_SETFONT = 48,    // wparam: Font*
    BM_SETSTATE = 243,  // wparam: 1 pushed, 0 not pushed; the button redraws at once
    WM_KEYDOWN = 256,   // wparam: key code (VK_*)
    WM_KEYUP = 257,
    WM_CHAR = 258,  // wparam: character code
    WM_KEYFIRST = 256,
    WM_KEYLAST = 264,
    WM_INITDIALOG = 272,
    WM_COMMAND = 273,         // wparam: control id in the low 16 bits
    WM_TIMER = 275,           // wparam: timer id
    WM_CTLCOLORDLG = 310,     // wparam: Canvas*
    WM_CTLCOLORSTATIC = 312,  // wparam: Canvas*
    WM_MOUSEMOVE = 512,       // lparam: x in the low 16 bits, y in the high 16 bits (client coordinates)
    WM_LBUTTONDOWN = 513,
    WM_LBUTTONUP = 514,
    WM_MOUSEFIRST = 512,
    WM_MOUSELAST = 521,
    WM_USER = 1024,
};

// Key codes delivered with WM_KEYDOWN; letters are 'A'-'Z' and digits '0'-'9'.
enum : uint32_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_F4 = 115,
};

// Window styles.
enum : uint32_t {
    WS_POPUP = 0x80000000u,
    WS_CHILD = 0x40000000u,
    WS_VISIBLE = 0x10000000u,
    BS_OWNERDRAW = 0x0000000Bu,
};

// Standard command ids of dialog buttons and message-box answers.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

struct Message {
    Window* window = nullptr;  // none for thread messages (the quit message)
    uint32_t message = 0;
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
};

inline intptr_t make_point_param(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}
inline int param_x(intptr_t lparam) { return static_cast<int>(static_cast<uint32_t>(lparam) & 0xFFFF); }
inline int param_y(intptr_t lparam) {
    return static_cast<int>((static_cast<uint32_t>(lparam) >> 16) & 0xFFFF);
}

}  // namespace platform
