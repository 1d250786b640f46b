// One copy per user: an flock'd file in a private folder ($XDG_RUNTIME_DIR, else /tmp/tallyhue-<uid>
// made 0700 and checked to be ours), and beside it a UNIX socket on which the first copy listens
// once its main window is published. The event pump serves requests from there.
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Window.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace {

// A folder only this user can reach: ours, a real directory, no access for group or others.
bool private_folder(const std::string& path) {
    struct stat info{};
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0 &&
           access(path.c_str(), W_OK | X_OK) == 0;
}

std::string runtime_folder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        std::string path(runtime);
        return private_folder(path) ? path : std::string();
    }
    std::string path = "/tmp/tallyhue-" + std::to_string(getuid());
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return private_folder(path) ? path : std::string();
}

// The name as one path component.
std::string file_name(std::string_view name) {
    std::string result;
    for (char c : name) result += (c == '/' || c == '\0') ? '_' : c;
    return result.empty() ? "instance" : result;
}

// Socket paths are short (108 bytes), so the socket is named by a stable hash of the name.
std::string socket_file_name(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : name) hash = (hash ^ uint8_t(c)) * 1099511628211ull;
    char text[40];
    std::snprintf(text, sizeof text, "tallyhue-%016llx.sock", static_cast<unsigned long long>(hash));
    return text;
}

bool socket_address(std::string_view name, sockaddr_un& address) {
    std::string folder = runtime_folder();
    if (folder.empty()) return false;
    std::string path = folder + "/" + socket_file_name(name);
    if (path.size() >= sizeof address.sun_path) return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// The first copy's end of the slot: its listening socket and the window it brings forward.
struct Slot {
    FileDescriptor listener;
    std::string path;
    Window* window = nullptr;

    ~Slot() { close_listener(); }
    void close_listener() {
        if (listener.get() < 0) return;
        listener.reset();
        unlink(path.c_str());
    }
};

Slot& slot() {
    static Slot s;
    return s;
}

constexpr char kForwardRequest = 'F';

}  // namespace

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);  // closing drops the flock
}

InstanceLock::Result InstanceLock::acquire(std::string_view name) {
    if (fd_ >= 0) return Result::OnlyInstance;
    std::string folder = runtime_folder();
    if (folder.empty()) return Result::Unavailable;
    path_ = folder + "/" + file_name(name) + ".lock";
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? Result::AlreadyRunning : Result::Unavailable;
    }
    fd_ = fd;
    return Result::OnlyInstance;
}

void publish_main_window(std::string_view name, Window* window) {
    Slot& s = slot();
    s.close_listener();
    s.window = window;
    sockaddr_un address{};
    if (window == nullptr || !socket_address(name, address)) return;
    FileDescriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (listener.get() < 0) return;
    unlink(address.sun_path);  // left by a copy that ended without cleaning up; we hold the lock now
    if (bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener.get(), 4) != 0) {
        return;
    }
    s.path = address.sun_path;
    s.listener.reset(listener.release());
}

bool request_first_instance_forward(std::string_view name) {
    sockaddr_un address{};
    if (!socket_address(name, address)) return false;
    FileDescriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.get() < 0) return false;
    if (connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    return send(connection.get(), &kForwardRequest, 1, MSG_NOSIGNAL) == 1;
}

namespace sdl {

bool instance_slot_listening() { return slot().listener.get() >= 0; }

void serve_instance_requests() {
    Slot& s = slot();
    if (s.listener.get() < 0) return;
    for (;;) {
        FileDescriptor connection(accept4(s.listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.get() < 0) return;
        // The request is one byte, written before the peer could see us accept; wait briefly for it.
        timeval patience{0, 200000};
        setsockopt(connection.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        char request = 0;
        if (recv(connection.get(), &request, 1, 0) != 1 || request != kForwardRequest) continue;
        if (!is_window(s.window)) continue;
        if (is_iconic(s.window)) restore_window(s.window);
        set_foreground_window(s.window);
        enable_window(s.window, true);
    }
}

}  // namespace sdl
}  // namespace platform
