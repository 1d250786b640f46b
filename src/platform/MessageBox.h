// Message boxes: a modal box above every window of the program with a text, a caption, an icon
// and OK (and Cancel) buttons; the owner, if any, is disabled while it is up.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

class Window;

enum : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ICONERROR = 0x0010,
    MB_ICONWARNING = 0x0030,
    MB_TASKMODAL = 0x2000,
};

// Returns IDOK or IDCANCEL.
int message_box(Window* owner, std::string_view text, std::string_view caption, unsigned style);
void message_beep();

// Called with every box as it opens (the box still runs as usual): tests read what was shown.
using MessageBoxObserver =
    std::function<void(std::string_view text, std::string_view caption, unsigned style)>;
void set_message_box_observer(MessageBoxObserver observer);

}  // namespace platform
