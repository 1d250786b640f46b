// One copy of the program at a time: a named mutex per user session held by the running copy, one
// for the book folder that every session sees, so that no two copies write one book, and a named
// shared slot with the main window, to which a second copy posts a request to come forward.
#include "platform/SingleInstance.h"

#include "platform/win32/Backend.h"

namespace platform {

namespace {

std::wstring slot_name(std::string_view name) { return win32::widen(name) + L".MainWindow"; }

UINT forward_message() {
    static const UINT message = RegisterWindowMessageW(L"Tallyhue.ComeForward");
    return message;
}

// The slot: the main window's handle and process, mapped for as long as the first copy runs.
struct Slot {
    uint64_t window;
    DWORD process;
};

HANDLE published_slot = nullptr;

// A named mutex, created held; none when it could not be made. `existed` tells whether another
// process has it already.
HANDLE take_mutex(const std::wstring& name, bool& existed) {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    existed = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
    if (existed) {
        CloseHandle(mutex);
        return nullptr;
    }
    return mutex;
}

// The book folder's own name among the system's objects: its full path, seen by every session
// (the Global namespace), with the backslashes that names may not hold turned into slashes.
std::wstring book_mutex_name(std::string_view name) {
    wchar_t folder[MAX_PATH];
    DWORD length = GetFullPathNameW(L".", MAX_PATH, folder, nullptr);
    std::wstring path(folder, length > 0 && length < MAX_PATH ? length : 0);
    for (wchar_t& c : path) c = c == L'\\' ? L'/' : wchar_t(towlower(c));
    return L"Global\\" + win32::widen(name) + L".Book." + path;
}

}  // namespace

// The mutex handles are kept in the descriptors' places: handles are 32-bit values on every Windows.
InstanceLock::~InstanceLock() {
    if (fd_ >= 0) CloseHandle(LongToHandle(fd_));
    if (book_fd_ >= 0) CloseHandle(LongToHandle(book_fd_));
}

InstanceLock::Result InstanceLock::acquire(std::string_view name) {
    if (fd_ >= 0) return Result::OnlyInstance;
    bool existed = false;
    // The user's lock lives in the session's own namespace; the book's is seen by every user.
    HANDLE user = take_mutex(win32::widen(name), existed);
    if (existed) return Result::AlreadyRunning;
    HANDLE book = take_mutex(book_mutex_name(name), existed);
    if (existed) {
        if (user != nullptr) CloseHandle(user);
        return Result::AlreadyRunning;
    }
    if (book != nullptr) book_fd_ = HandleToLong(book);
    if (user == nullptr) return Result::Unavailable;
    fd_ = HandleToLong(user);
    return Result::OnlyInstance;
}

void publish_main_window(std::string_view name, Window* window) {
    if (!is_window(window) || published_slot != nullptr) return;
    std::wstring wide = slot_name(name);
    published_slot =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Slot), wide.c_str());
    if (published_slot == nullptr) return;
    if (auto* slot = static_cast<Slot*>(MapViewOfFile(published_slot, FILE_MAP_WRITE, 0, 0, sizeof(Slot)))) {
        *slot = {reinterpret_cast<uint64_t>(window->hwnd), GetCurrentProcessId()};
        UnmapViewOfFile(slot);
    }
}

bool request_first_instance_forward(std::string_view name) {
    std::wstring wide = slot_name(name);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, wide.c_str());
    if (mapping == nullptr) return false;
    Slot found{};
    if (auto* slot = static_cast<const Slot*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(Slot)))) {
        found = *slot;
        UnmapViewOfFile(slot);
    }
    CloseHandle(mapping);
    HWND hwnd = reinterpret_cast<HWND>(found.window);
    if (hwnd == nullptr || !IsWindow(hwnd)) return false;
    // Only the copy the user just started may hand the foreground on.
    AllowSetForegroundWindow(found.process);
    return PostMessageW(hwnd, forward_message(), 0, 0) != FALSE;
}

namespace win32 {

bool serve_forward_request(Window* window, UINT message) {
    if (message != forward_message() || window != state().main) return false;
    if (is_iconic(window)) restore_window(window);
    set_foreground_window(window);
    enable_window(window, true);
    return true;
}

}  // namespace win32
}  // namespace platform
