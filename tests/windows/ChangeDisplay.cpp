// Changes the display's resolution as the system's display settings do, for this session only,
// so that the programs running see the change (WM_DISPLAYCHANGE) the way a user's change reaches them.
// Usage: windows_change_display WIDTH HEIGHT
#include <windows.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: windows_change_display WIDTH HEIGHT\n";
        return 2;
    }
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = DWORD(std::atoi(argv[1]));
    mode.dmPelsHeight = DWORD(std::atoi(argv[2]));
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    if (result != DISP_CHANGE_SUCCESSFUL) {
        std::cerr << "the display refused " << argv[1] << 'x' << argv[2] << " (" << result << ")\n";
        return 1;
    }
    return 0;
}
