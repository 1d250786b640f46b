// One copy of the program at a time: a lock per user, held by the running copy in a folder that no
// other user can reach or make first ($XDG_RUNTIME_DIR when it is private, else a private folder of
// ours under /tmp), a lock on the book folder (the current directory) that keeps any other copy,
// whatever its runtime folder or user, from writing the same book, and a shared slot through which
// a second copy asks the first one to restore, raise and enable its main window.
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

    // AlreadyRunning when another copy holds the user's lock or the book's; Unavailable when the
    // user's lock cannot be had for another reason (no private folder), which the book's lock, if
    // it could be taken, still backs.
    Result acquire(std::string_view name);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    int book_fd_ = -1;
};

// The first copy publishes its main window in the slot once the window exists; the slot then
// answers a second copy's request by restoring, raising and enabling that window.
void publish_main_window(std::string_view name, Window* window);
// The second copy: asks the first to come forward. False when the slot is still empty.
bool request_first_instance_forward(std::string_view name);

}  // namespace platform
