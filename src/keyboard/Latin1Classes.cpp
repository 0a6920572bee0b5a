/*
 * Classifies ISO 8859-1 bytes with a 256-entry bit table that is built once, on first use. Each
 * simple class owns one bit, and contains() answers a compound class by testing a union of bits,
 * so Alnum is Upper, Lower or Digit. named() maps POSIX class names onto the same enum, so
 * patterns and password rules share one definition of each class.
 */
#include "Latin1Classes.h"
#include <array>

namespace kb {

namespace {
enum Bits : uint8_t {
    kUpper = 1 << 0,
    kLower = 1 << 1,
    kDigit = 1 << 2,
    kCntrl = 1 << 3,
    kPunct = 1 << 4,
    kSpace = 1 << 5,
    kHexLetter = 1 << 6, // A-F, a-f
    // Kept apart from kSpace so that Print can take the two printable spaces without also taking
    // tab, newline and the other kSpace controls.
    kPrintSpace = 1 << 7, // the two printable spaces 0x20 and 0xA0
};

void mark(std::array<uint8_t, 256>& table, int from, int to, uint8_t bits) {
    for (int c = from; c <= to; ++c) table[size_t(c)] |= bits;
}

const std::array<uint8_t, 256>& table() {
    // Bytes 0x80 to 0x9F get no bit at all, so every class rejects them. 0xD7 and 0xF7 are marked
    // as punctuation and are left out of the letter ranges around them.
    static const std::array<uint8_t, 256> t = [] {
        std::array<uint8_t, 256> t{};
        mark(t, 0x41, 0x5A, kUpper);
        mark(t, 0xC0, 0xD6, kUpper);
        mark(t, 0xD8, 0xDE, kUpper);
        mark(t, 0x61, 0x7A, kLower);
        mark(t, 0xDF, 0xF6, kLower);
        mark(t, 0xF8, 0xFF, kLower);
        mark(t, 0x30, 0x39, kDigit);
        mark(t, 0x00, 0x1F, kCntrl);
        mark(t, 0x7F, 0x7F, kCntrl);
        mark(t, 0x21, 0x2F, kPunct);
        mark(t, 0x3A, 0x40, kPunct);
        mark(t, 0x5B, 0x60, kPunct);
        mark(t, 0x7B, 0x7E, kPunct);
        mark(t, 0xA1, 0xBF, kPunct);
        mark(t, 0xD7, 0xD7, kPunct);
        mark(t, 0xF7, 0xF7, kPunct);
        mark(t, 0x09, 0x0D, kSpace);
        mark(t, 0x20, 0x20, kSpace | kPrintSpace);
        mark(t, 0xA0, 0xA0, kSpace | kPrintSpace);
        mark(t, 0x41, 0x46, kHexLetter);
        mark(t, 0x61, 0x66, kHexLetter);
        return t;
    }();
    return t;
}
}

bool Latin1Classes::contains(CharClass cls, uint8_t c) {
    const uint8_t bits = table()[c];
    switch (cls) {
    case CharClass::Upper: return bits & kUpper;
    case CharClass::Lower: return bits & kLower;
    case CharClass::Digit: return bits & kDigit;
    case CharClass::Cntrl: return bits & kCntrl;
    case CharClass::Punct: return bits & kPunct;
    case CharClass::Space: return bits & kSpace;
    // Example: 'e' (0x65) carries kLower and kHexLetter, so it is a hex digit; 'g' carries only
    // kLower, so it is not.
    case CharClass::Xdigit: return bits & (kDigit | kHexLetter);
    case CharClass::Alpha: return bits & (kUpper | kLower);
    case CharClass::Alnum: return bits & (kUpper | kLower | kDigit);
    case CharClass::Graph: return bits & (kUpper | kLower | kDigit | kPunct);
    case CharClass::Print: return bits & (kUpper | kLower | kDigit | kPunct | kPrintSpace);
    // Ascii and Blank are decided from the byte value alone, without the table, and Blank excludes
    // the 0xA0 space.
    case CharClass::Ascii: return c < 0x80;
    case CharClass::Blank: return c == 0x20 || c == 0x09;
    }
    // Reached only for a cls value outside the enumerators.
    return false;
}

// Linear, case-sensitive search over the thirteen names, so "Digit" gives nothing.
std::optional<CharClass> Latin1Classes::named(std::string_view name) {
    static const std::pair<std::string_view, CharClass> names[] = {
        {"upper", CharClass::Upper}, {"lower", CharClass::Lower}, {"digit", CharClass::Digit},
        {"cntrl", CharClass::Cntrl}, {"punct", CharClass::Punct}, {"space", CharClass::Space},
        {"xdigit", CharClass::Xdigit}, {"alpha", CharClass::Alpha}, {"alnum", CharClass::Alnum},
        {"graph", CharClass::Graph}, {"print", CharClass::Print}, {"ascii", CharClass::Ascii},
        {"blank", CharClass::Blank},
    };
    for (const auto& [text, cls] : names)
        if (text == name) return cls;
    return std::nullopt;
}

} // namespace kb
