// One copy of the program at a time, per user. A lock held by the running copy under
// $XDG_RUNTIME_DIR (or a per-user folder of mode 0700), and a shared slot through which a second
// copy asks the first one to restore, raise and enable its main window.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Window;

class InstanceLock {
public:
    enum class Result { OnlyInstance, AlreadyRunning, Unavailable };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();  // releases the lock, so that a new copy can start

    Result acquire(std::string_view name);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

// The first copy publishes its main window in the slot once the window exists; the slot then
// answers a second copy's request by restoring, raising and enabling that window.
void publish_main_window(std::string_view name, Window* window);
// The second copy: asks the first to come forward. False when the slot is still empty.
bool request_first_instance_forward(std::string_view name);

}  // namespace platform
