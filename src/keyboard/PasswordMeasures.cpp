/*
 * Computes the byte measures behind the weak-sequence checks and strength grades. Each measure
 * scans the text directly. The run and whole-text tests share two loops, longestRun and everyStep,
 * which differ only in the step function passed in, so one successor or predecessor rule defines
 * what counts as consecutive. Bytes are compared as unsigned values.
 */
#include "PasswordMeasures.h"
#include <algorithm>
#include <array>

namespace kb {

namespace {
using Step = unsigned char (*)(unsigned char);

unsigned char runSuccessor(unsigned char c) {
    if (c == '9') return '0';
    if (c == 'Z') return 'A';
    if (c == 'z') return 'a';
    return (unsigned char)(c + 1);
}

unsigned char runPredecessor(unsigned char c) {
    if (c == '0') return '9';
    if (c == 'A') return 'Z';
    if (c == 'a') return 'z';
    return (unsigned char)(c - 1);
}

unsigned char digitSuccessor(unsigned char c) { return c == '9' ? '0' : (unsigned char)(c + 1); }
unsigned char digitPredecessor(unsigned char c) { return c == '0' ? '9' : (unsigned char)(c - 1); }

unsigned char letterSuccessor(unsigned char c) {
    if (c == 'z') return 'a';
    if (c == 'Z') return 'A';
    return (unsigned char)(c + 1);
}

unsigned char letterPredecessor(unsigned char c) {
    if (c == 'a') return 'z';
    if (c == 'A') return 'Z';
    return (unsigned char)(c - 1);
}

bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

unsigned char at(std::string_view p, size_t i) { return (unsigned char)p[i]; }

// Tries every alphanumeric start and extends while each byte is the step of the one before. For
// example "xyzab1" with runSuccessor gives 5 (x, y, z, a, b). Empty text gives 0.
size_t longestRun(std::string_view p, Step step) {
    size_t longest = 0;
    for (size_t start = 0; start < p.size(); ++start) {
        if (!isAsciiAlnum(at(p, start))) continue;
        size_t end = start + 1;
        while (end < p.size() && at(p, end) == step(at(p, end - 1))) ++end;
        longest = std::max(longest, end - start);
    }
    return longest;
}

// Texts of zero or one byte pass, since there is no step to fail.
bool everyStep(std::string_view p, Step step) {
    for (size_t i = 1; i < p.size(); ++i)
        if (at(p, i) != step(at(p, i - 1))) return false;
    return true;
}
}

size_t PasswordMeasures::maxCount(std::string_view p) {
    std::array<size_t, 256> counts{};
    size_t most = 0;
    // Counts are kept per byte value, and the running maximum avoids a second pass.
    for (char c : p) most = std::max(most, ++counts[(unsigned char)c]);
    return most;
}

size_t PasswordMeasures::sameRun(std::string_view p) {
    size_t longest = 0, run = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // A run restarts at 1 on each change, so "aabbbc" gives 3.
        run = i > 0 && p[i] == p[i - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

size_t PasswordMeasures::risingRun(std::string_view p) { return longestRun(p, runSuccessor); }
size_t PasswordMeasures::fallingRun(std::string_view p) { return longestRun(p, runPredecessor); }
bool PasswordMeasures::digitsRising(std::string_view p) { return everyStep(p, digitSuccessor); }
bool PasswordMeasures::digitsFalling(std::string_view p) { return everyStep(p, digitPredecessor); }
bool PasswordMeasures::lettersRising(std::string_view p) { return everyStep(p, letterSuccessor); }
bool PasswordMeasures::lettersFalling(std::string_view p) { return everyStep(p, letterPredecessor); }

} // namespace kb
