#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace kb {

// The kit's one table of ISO 8859-1 character classes. It serves the password
// rules and the POSIX classes of patterns alike.
enum class CharClass {
    Upper, Lower, Digit, Cntrl, Punct, Space, Xdigit, Alpha, Alnum, Graph, Print, Ascii, Blank,
};

class Latin1Classes {
public:
    static bool contains(CharClass cls, uint8_t c);
    // The class of a POSIX name such as "digit"; nothing for a name outside the table.
    static std::optional<CharClass> named(std::string_view name);

    static bool isDigit(uint8_t c) { return contains(CharClass::Digit, c); }
    static bool isAlpha(uint8_t c) { return contains(CharClass::Alpha, c); }
    static bool isPunct(uint8_t c) { return contains(CharClass::Punct, c); }
};

} // namespace kb
