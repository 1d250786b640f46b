// One copy per user and per book. The user's lock is an flock'd file in a private folder:
// $XDG_RUNTIME_DIR when it is ours and closed to others, else /tmp/tallyhue-<uid> (or under
// $TMPDIR), else (when someone else made that name first) a folder /tmp/tallyhue-<uid>-XXXXXX of
// ours, found again by every copy because only we can own it. Beside the lock a UNIX socket, on
// which the first copy listens once its main window is published; the event pump serves it
// without ever waiting on a client, and a thread that waits on the socket wakes the pump when a
// client comes, so that the pump need not look every few milliseconds. The book's lock is an flock
// on the book folder itself.
#include "platform/SingleInstance.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/InstanceRequest.h"
#include "platform/Window.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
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

// A folder only this user can reach: ours, a real directory (not a link to one), no access for
// group or others.
bool private_folder(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0 &&
           access(path.c_str(), W_OK | X_OK) == 0;
}

// $XDG_RUNTIME_DIR when it is set, absolute and private; null otherwise.
const char* private_runtime_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && runtime[0] == '/' && private_folder(runtime) ? runtime : nullptr;
}

// The folder for temporary files: $TMPDIR when it is absolute, else /tmp.
std::string temporary_folder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

std::string fallback_base() { return temporary_folder() + "/tallyhue-" + std::to_string(geteuid()); }

// The folders in which a copy of ours may hold the lock, the preferred first. Others may create
// names under /tmp before us, but never a folder that we own: so whatever they made, each of our
// copies finds the same folders here.
std::vector<std::string> lock_folders() {
    if (const char* runtime = private_runtime_folder()) return {runtime};
    const std::string base = fallback_base();
    std::vector<std::string> folders;
    if (mkdir(base.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat info {};
        // Our own folder left open to others is closed; nobody but us could have made it.
        if (lstat(base.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()) {
            chmod(base.c_str(), 0700);
        }
        if (private_folder(base)) folders.push_back(base);
    }
    const std::string prefix = "tallyhue-" + std::to_string(geteuid()) + "-";
    const std::string tmp = temporary_folder();
    if (DIR* listing = opendir(tmp.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
                private_folder(tmp + "/" + name)) {
                folders.push_back(tmp + "/" + name);
            }
        }
        closedir(listing);
    }
    return folders;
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

// The folder of the lock that this process took or found held; empty before acquire.
std::string& chosen_folder() {
    static std::string folder;
    return folder;
}

bool socket_address(std::string_view name, sockaddr_un& address) {
    std::string folder = chosen_folder();
    if (folder.empty()) {
        std::vector<std::string> folders = lock_folders();
        if (folders.empty()) return false;
        folder = folders.front();
    }
    std::string path = folder + "/" + socket_file_name(name);
    if (path.size() >= sizeof address.sun_path) return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

enum class LockState { Taken, Held, Unusable };

// Tries the lock file of `name` in `folder`. The file must be ours: a folder of ours that was open
// to others may hold a file they put there.
LockState try_lock(const std::string& folder, std::string_view name, FileDescriptor& lock) {
    const std::string path = folder + "/" + file_name(name) + ".lock";
    FileDescriptor fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    struct stat info {};
    if (fd.get() < 0 || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        return LockState::Unusable;
    }
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? LockState::Held : LockState::Unusable;
    lock = std::move(fd);
    return LockState::Taken;
}

// The user's lock: held by another copy in one of our folders, or taken by us in the first usable
// one, or in a new folder of ours when there is none.
InstanceLock::Result acquire_user_lock(std::string_view name, FileDescriptor& lock) {
    FileDescriptor taken;
    std::string taken_in;
    for (const std::string& folder : lock_folders()) {
        FileDescriptor candidate;
        const LockState state = platform::try_lock(folder, name, candidate);
        if (state == LockState::Held) {
            chosen_folder() = folder;
            return InstanceLock::Result::AlreadyRunning;
        }
        if (state == LockState::Taken && taken.get() < 0) {
            taken = std::move(candidate);
            taken_in = folder;
        }
    }
    // No folder of ours serves (someone else made the name first): a new one, which the next copy
    // finds among ours. A private runtime folder is the only place a copy looks, so none is made then.
    if (taken.get() < 0 && !private_runtime_folder()) {
        std::string made = fallback_base() + "-XXXXXX";
        if (mkdtemp(made.data()) != nullptr && platform::try_lock(made, name, taken) == LockState::Taken)
            taken_in = made;
    }
    if (taken.get() < 0) return InstanceLock::Result::Unavailable;
    chosen_folder() = taken_in;
    lock = std::move(taken);
    return InstanceLock::Result::OnlyInstance;
}

// The first copy's end of the slot: its listening socket, the connections whose request has not
// come in whole yet, and the window it brings forward.
struct Pending {
    FileDescriptor connection;
    InstanceRequestParser request;
    std::chrono::steady_clock::time_point deadline;
};

// Waits on the listening socket and, when a client comes, wakes the event pump with an SDL event
// (which it ignores) and waits until the pump has taken the client: one wake-up per client.
class ListenerWatch {
  public:
    explicit ListenerWatch(int listener) : listener_(listener) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        stop_read_.reset(ends[0]);
        stop_write_.reset(ends[1]);
        thread_ = std::thread([this] { watch(); });
        pthread_setname_np(thread_.native_handle(), "instance slot");
    }
    ~ListenerWatch() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        taken_.notify_one();
        const char stop = 0;
        static_cast<void>(write(stop_write_.get(), &stop, 1));
        thread_.join();
    }
    ListenerWatch(const ListenerWatch&) = delete;
    ListenerWatch& operator=(const ListenerWatch&) = delete;

    // The pump has accepted what waited and has room for more.
    void clients_taken() {
        {
            std::lock_guard lock(mutex_);
            waiting_ = false;
        }
        taken_.notify_one();
    }

  private:
    void watch() {
        for (;;) {
            pollfd watched[2] = {{listener_, POLLIN, 0}, {stop_read_.get(), POLLIN, 0}};
            if (poll(watched, 2, -1) < 0 && errno == EINTR) continue;
            if (watched[1].revents != 0) return;
            std::unique_lock lock(mutex_);
            waiting_ = true;
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
            taken_.wait(lock, [&] { return !waiting_ || stopping_; });
            if (stopping_) return;
        }
    }

    const int listener_;
    FileDescriptor stop_read_, stop_write_;
    std::mutex mutex_;
    std::condition_variable taken_;
    bool waiting_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts after everything it uses
};

struct Slot {
    FileDescriptor listener;
    std::unique_ptr<ListenerWatch> watch;
    std::string path;
    std::string name;
    Window* window = nullptr;
    std::vector<Pending> pending;

    ~Slot() { close_listener(); }
    void close_listener() {
        watch.reset();
        pending.clear();
        if (listener.get() < 0) return;
        listener.reset();
        unlink(path.c_str());
    }
};

Slot& slot() {
    static Slot s;
    return s;
}

// A client may take this long to say what it wants, and this many may wait at once; the rest wait
// in the listening queue. Neither ever holds up the user interface.
constexpr auto kRequestPatience = std::chrono::seconds(2);
constexpr size_t kMostPending = 8;

void bring_forward(Window* window) {
    if (!is_window(window)) return;
    if (is_iconic(window)) restore_window(window);
    set_foreground_window(window);
    enable_window(window, true);
}

// Reads what has arrived on the connection; true when it is done with (served, refused, gone).
bool serve(Slot& s, Pending& client, std::chrono::steady_clock::time_point now) {
    uint8_t bytes[128];
    for (;;) {
        const ssize_t count = recv(client.connection.get(), bytes, sizeof bytes, MSG_DONTWAIT);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return now >= client.deadline;
        if (count <= 0) return true;
        switch (client.request.feed({bytes, static_cast<size_t>(count)})) {
            case InstanceRequestParser::State::Forward:
                bring_forward(s.window);
                return true;
            case InstanceRequestParser::State::Invalid:
                return true;
            case InstanceRequestParser::State::Incomplete:
                break;
        }
    }
}

}  // namespace

InstanceLock::~InstanceLock() {
    // Closing drops the flocks.
    if (fd_ >= 0) close(fd_);
    if (book_fd_ >= 0) close(book_fd_);
}

InstanceLock::Result InstanceLock::acquire(std::string_view name) {
    if (fd_ >= 0 || book_fd_ >= 0) return Result::OnlyInstance;
    FileDescriptor user;
    const Result result = acquire_user_lock(name, user);
    if (result == Result::AlreadyRunning) return result;
    FileDescriptor book(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (book.get() >= 0 && flock(book.get(), LOCK_EX | LOCK_NB) != 0) {
        // Another copy, with a runtime folder or a user of its own, has this book open. A book
        // folder that cannot be locked at all (some network file systems) is used as before.
        if (errno == EWOULDBLOCK) return Result::AlreadyRunning;
        book.reset();
    }
    fd_ = user.release();
    book_fd_ = book.release();
    return result;
}

void publish_main_window(std::string_view name, Window* window) {
    Slot& s = slot();
    s.close_listener();
    s.window = window;
    s.name = name;
    sockaddr_un address{};
    if (window == nullptr || !socket_address(name, address)) return;
    FileDescriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (listener.get() < 0) return;
    unlink(address.sun_path);  // left by a copy that ended without cleaning up; we hold the lock now
    if (bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener.get(), 4) != 0) {
        return;
    }
    s.path = address.sun_path;
    s.listener = std::move(listener);
    s.watch = std::make_unique<ListenerWatch>(s.listener.get());
}

bool request_first_instance_forward(std::string_view name) {
    sockaddr_un address{};
    if (!socket_address(name, address)) return false;
    FileDescriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.get() < 0) return false;
    // A first copy that has stopped serving (its queue full) must not keep this one waiting.
    timeval patience{1, 0};
    setsockopt(connection.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    if (connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    const std::string request = instance_request(name);
    return send(connection.get(), request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size());
}

namespace sdl {

bool instance_requests_pending() { return !slot().pending.empty(); }

void serve_instance_requests() {
    Slot& s = slot();
    if (s.listener.get() < 0) return;
    const auto now = std::chrono::steady_clock::now();
    while (s.pending.size() < kMostPending) {
        FileDescriptor connection(accept4(s.listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (connection.get() < 0) break;
        s.pending.push_back({std::move(connection), InstanceRequestParser(s.name), now + kRequestPatience});
    }
    std::erase_if(s.pending, [&](Pending& client) { return serve(s, client, now); });
    // With every place taken, the clients waiting to be accepted would wake the pump at once again.
    if (s.pending.size() < kMostPending && s.watch) s.watch->clients_taken();
}

}  // namespace sdl
}  // namespace platform
