#pragma once
#include <string_view>

struct pcre2_real_code_8;

namespace kb {

// A pattern of the kit's dialect, compiled case-sensitively for Latin-1 bytes.
// Matching keeps its state per call, so one compiled pattern may serve several
// threads at once.
class CompiledPattern {
public:
    explicit CompiledPattern(std::string_view pattern);
    CompiledPattern(CompiledPattern&& other) noexcept;
    CompiledPattern& operator=(CompiledPattern&& other) noexcept;
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;
    ~CompiledPattern();

    // False when the pattern does not compile.
    bool isValid() const { return code_ != nullptr; }
    // True when the pattern matches the text from its first to its last byte;
    // false for an invalid pattern or when matching gives up.
    bool matchesWhole(std::string_view text) const;

private:
    pcre2_real_code_8* code_ = nullptr;
};

// True when the whole text matches the pattern; false when either is absent.
bool matchesWhole(const char* pattern, const char* text);

} // namespace kb
