// Scratch files and quiet message boxes for the page fuzz targets.
#include "FuzzSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/MessageBox.h"

namespace {

int BoxesShown = 0;

}  // namespace

std::string ScratchPath(const char* name) {
    struct stat folder {};
    const std::string base =
        ::stat("/dev/shm", &folder) == 0 && S_ISDIR(folder.st_mode) ? "/dev/shm" : "/tmp";
    return base + "/tallyhue-fuzz-" + std::to_string(::getpid()) + "-" + name;
}

void WriteScratch(const std::string& path, const uint8_t* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0);
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        Require(written > 0);
        data += written;
        size -= static_cast<size_t>(written);
    }
    Require(::close(fd) == 0);
}

void QuietMessageBoxes(int* argc, char*** argv) {
    // libFuzzer reads its flags after this returns; one given on the command line comes later
    // and wins.
    static char closeStandardError[] = "-close_fd_mask=2";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, closeStandardError);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    platform::set_message_box_observer([](std::string_view, std::string_view, unsigned) { ++BoxesShown; });
}

int MessageBoxesShown() { return BoxesShown; }
