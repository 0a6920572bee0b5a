#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kb {

// Fills the buffer from the system random device, opened anew for each call.
// True only when every byte was read: a device that cannot be opened, reports
// an error or runs dry fails the request.
bool randomBytes(uint8_t* buffer, size_t count);

// Fills the buffer with random bytes none of which is 0x00 (a zero is drawn
// again), as padding filler must be.
bool randomNonZeroBytes(uint8_t* buffer, size_t count);

// The device read by randomBytes; "/dev/urandom" unless a test replaced it.
class RandomSource {
public:
    static std::string devicePath();
    static void setDevicePath(const std::string& path);
    static void resetDevicePath();
};

} // namespace kb
