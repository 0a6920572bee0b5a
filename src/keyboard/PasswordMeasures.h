#pragma once
#include <cstddef>
#include <string_view>

namespace kb {

// Measures of a password's bytes used by the weak-sequence checks and grades.
class PasswordMeasures {
public:
    // Largest number of occurrences of any one byte value.
    static size_t maxCount(std::string_view p);
    // Longest run of equal adjacent bytes.
    static size_t sameRun(std::string_view p);
    // Longest stretch, starting at an ASCII letter or digit, in which each byte
    // follows the one before ("9" by "0", "Z" by "A", "z" by "a", else the next code).
    static size_t risingRun(std::string_view p);
    // The same with the preceding byte ("0" by "9", "A" by "Z", "a" by "z").
    static size_t fallingRun(std::string_view p);

    static bool allSame(std::string_view p) { return maxCount(p) == p.size(); }
    // Every byte follows the one before, "9" wrapping to "0" (or "0" to "9").
    static bool digitsRising(std::string_view p);
    static bool digitsFalling(std::string_view p);
    // Every byte follows the one before, "z"/"Z" wrapping to "a"/"A" (or back).
    static bool lettersRising(std::string_view p);
    static bool lettersFalling(std::string_view p);
};

} // namespace kb
