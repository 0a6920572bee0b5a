/*
 * Reads random bytes from a device path held in one process-wide string behind a mutex, so a test
 * can point reads at another file and then restore the system device. Each request copies the
 * current path once, opens it, reads until the buffer is full and closes it. The non-zero variant
 * fills the whole buffer first and then redraws each zero byte on its own.
 */
#include "RandomSource.h"
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace kb {

namespace {
const char* const kSystemDevice = "/dev/urandom";

std::mutex& pathMutex() { static std::mutex m; return m; }
std::string& pathStore() { static std::string path = kSystemDevice; return path; }

// Loops over short reads and retries interrupted ones. End of file (0) or any other error means
// the buffer could not be filled.
bool readFully(int fd, uint8_t* buffer, size_t count) {
    while (count > 0) {
        const ssize_t got = ::read(fd, buffer, count);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buffer += got;
        count -= size_t(got);
    }
    return true;
}
}

std::string RandomSource::devicePath() {
    std::lock_guard<std::mutex> lock(pathMutex());
    return pathStore();
}

void RandomSource::setDevicePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(pathMutex());
    pathStore() = path;
}

void RandomSource::resetDevicePath() { setDevicePath(kSystemDevice); }

bool randomBytes(uint8_t* buffer, size_t count) {
    if (!buffer) return false;
    const std::string path = RandomSource::devicePath();
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    const bool filled = readFully(fd, buffer, count);
    ::close(fd);
    return filled;
}

bool randomNonZeroBytes(uint8_t* buffer, size_t count) {
    if (!randomBytes(buffer, count)) return false;
    for (size_t i = 0; i < count; ++i) {
        // A device that keeps answering zero would hang us: give up after a while.
        for (int tries = 0; buffer[i] == 0; ++tries)
            if (tries == 64 || !randomBytes(buffer + i, 1)) return false;
    }
    return true;
}

} // namespace kb
