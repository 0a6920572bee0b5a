/*
 * Adapts the kit's pattern dialect to PCRE2 in two parts that share the Latin-1 class table.
 * toPcre rewrites pattern text so every named POSIX class becomes explicit byte ranges.
 * characterTables supplies the case maps, class bit maps and type bytes in the PCRE2 table layout,
 * built once from the same table, so both views of a class come from one source.
 */
#include "PatternDialect.h"
#include <array>
#include <cstdio>
#include <optional>
#include "Latin1Classes.h"

namespace kb {

namespace {
// Layout of the tables PCRE2 takes (as made by pcre2_maketables).
constexpr size_t kLowerCaseOffset = 0;
constexpr size_t kFlipCaseOffset = 256;
constexpr size_t kClassBitsOffset = 512;
constexpr size_t kClassBitsLength = 320;
// The 320 bytes hold ten 256-bit maps of 32 bytes each, at the offsets of ClassMap, and the whole
// block is 1088 bytes.
constexpr size_t kTypesOffset = kClassBitsOffset + kClassBitsLength;
constexpr size_t kTablesLength = kTypesOffset + 256;
enum ClassMap : size_t { kMapSpace = 0, kMapXdigit = 32, kMapDigit = 64, kMapUpper = 96, kMapLower = 128,
                         kMapWord = 160, kMapGraph = 192, kMapPrint = 224, kMapPunct = 256, kMapCntrl = 288 };
enum TypeBit : uint8_t { kTypeSpace = 0x01, kTypeLetter = 0x02, kTypeLowerLetter = 0x04, kTypeDigit = 0x08,
                         kTypeWord = 0x10 };

bool has(CharClass cls, int c) { return Latin1Classes::contains(cls, uint8_t(c)); }

// Latin-1 pairs its upper- and lower-case letters 0x20 apart; ß and ÿ have no
// upper-case partner.
int toLower(int c) { return has(CharClass::Upper, c) ? c + 0x20 : c; }
// For example ß (0xDF) stays as it is, since 0xBF is not upper-case.
int toUpper(int c) { return has(CharClass::Lower, c) && has(CharClass::Upper, c - 0x20) ? c - 0x20 : c; }

std::array<uint8_t, kTablesLength> buildTables() {
    std::array<uint8_t, kTablesLength> t{};
    // Sets bit c&7 of byte c/8 in the map: 'A' (0x41) sets bit 1 of byte 8.
    auto setBit = [&](size_t map, int c) { t[kClassBitsOffset + map + size_t(c) / 8] |= uint8_t(1u << (c & 7)); };
    for (int c = 0; c < 256; ++c) {
        t[kLowerCaseOffset + size_t(c)] = uint8_t(toLower(c));
        // Flip-case sends lower-case letters to upper case and everything else through toLower,
        // which changes only upper-case letters.
        t[kFlipCaseOffset + size_t(c)] = uint8_t(has(CharClass::Lower, c) ? toUpper(c) : toLower(c));
        // Word characters are letters, digits and '_'; the same test feeds both the word map and
        // the word type bit.
        const bool word = has(CharClass::Alnum, c) || c == '_';
        if (has(CharClass::Space, c)) setBit(kMapSpace, c);
        if (has(CharClass::Xdigit, c)) setBit(kMapXdigit, c);
        if (has(CharClass::Digit, c)) setBit(kMapDigit, c);
        if (has(CharClass::Upper, c)) setBit(kMapUpper, c);
        if (has(CharClass::Lower, c)) setBit(kMapLower, c);
        if (word) setBit(kMapWord, c);
        if (has(CharClass::Graph, c)) setBit(kMapGraph, c);
        if (has(CharClass::Print, c)) setBit(kMapPrint, c);
        if (has(CharClass::Punct, c)) setBit(kMapPunct, c);
        if (has(CharClass::Cntrl, c)) setBit(kMapCntrl, c);
        uint8_t type = 0;
        if (has(CharClass::Space, c)) type |= kTypeSpace;
        if (has(CharClass::Alpha, c)) type |= kTypeLetter;
        if (has(CharClass::Lower, c)) type |= kTypeLowerLetter;
        if (has(CharClass::Digit, c)) type |= kTypeDigit;
        if (word) type |= kTypeWord;
        t[kTypesOffset + size_t(c)] = type;
    }
    return t;
}

// The members of a class (or of its complement) as bracket-expression ranges.
std::string rangesOf(CharClass cls, bool negated) {
    std::string out;
    char item[24];
    // Collects maximal runs of members, or of non-members when negated. Digits give
    // "\x{30}-\x{39}", and their complement gives "\x{00}-\x{2f}\x{3a}-\x{ff}". A lone byte is
    // written without a dash, and the longest item fits the 24-byte buffer.
    for (int c = 0; c < 256;) {
        if (has(cls, c) == negated) { ++c; continue; }
        int last = c;
        while (last + 1 < 256 && has(cls, last + 1) != negated) ++last;
        if (last == c) std::snprintf(item, sizeof item, "\\x{%02x}", c);
        else std::snprintf(item, sizeof item, "\\x{%02x}-\\x{%02x}", c, last);
        out += item;
        c = last + 1;
    }
    return out;
}

struct PosixClass {
    CharClass cls;
    bool negated;
    size_t end; // index just past ":]"
};

// "[:name:]" or "[:^name:]" starting at `at`, for a name of the class table.
std::optional<PosixClass> posixClassAt(std::string_view p, size_t at) {
    if (p.substr(at, 2) != "[:") return std::nullopt;
    size_t i = at + 2;
    const bool negated = i < p.size() && p[i] == '^';
    if (negated) ++i;
    const size_t nameStart = i;
    while (i < p.size() && p[i] >= 'a' && p[i] <= 'z') ++i;
    if (p.substr(i, 2) != ":]") return std::nullopt;
    std::optional<CharClass> cls = Latin1Classes::named(p.substr(nameStart, i - nameStart));
    if (!cls) return std::nullopt;
    return PosixClass{*cls, negated, i + 2};
}

// Copies an escape starting at the backslash; "\Q…\E" is copied whole.
size_t copyEscape(std::string_view p, size_t i, std::string& out) {
    // Quoted text is copied whole so nothing in it is read as a class; an unterminated \Q runs to
    // the end of the pattern.
    if (p.substr(i, 2) == "\\Q") {
        const size_t end = p.find("\\E", i + 2);
        const size_t stop = end == std::string_view::npos ? p.size() : end + 2;
        out.append(p.substr(i, stop - i));
        return stop;
    }
    out.append(p.substr(i, 2));
    // A lone backslash at the end copies just itself, as substr clamps to the text.
    return i + 2 < p.size() ? i + 2 : p.size();
}
}

std::string PatternDialect::toPcre(std::string_view p) {
    std::string out;
    out.reserve(p.size());
    bool inBrackets = false;
    size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\\') { i = copyEscape(p, i, out); continue; }
        // This check comes before the bracket state, so a bare class gets its own brackets, e.g.
        // "[:digit:]+" becomes "[\x{30}-\x{39}]+", while inside brackets only the ranges are
        // spliced in.
        if (std::optional<PosixClass> posix = posixClassAt(p, i)) {
            const std::string ranges = rangesOf(posix->cls, posix->negated);
            out += inBrackets ? ranges : "[" + ranges + "]";
            i = posix->end;
            continue;
        }
        if (inBrackets) {
            if (c == ']') inBrackets = false;
            out += c;
            ++i;
            continue;
        }
        // A comment group is copied up to its first ')' so class-like text in it is not rewritten.
        if (p.substr(i, 3) == "(?#") {
            const size_t end = p.find(')', i);
            const size_t stop = end == std::string_view::npos ? p.size() : end + 1;
            out.append(p.substr(i, stop - i));
            i = stop;
            continue;
        }
        out += c;
        ++i;
        if (c == '[') {
            inBrackets = true;
            // A "]" right after the opening (or its "^") is a literal member.
            if (i < p.size() && p[i] == '^') out += p[i++];
            if (i < p.size() && p[i] == ']') out += p[i++];
        }
    }
    return out;
}

const uint8_t* PatternDialect::characterTables() {
    // Built on the first call by a function-local static, so the returned pointer stays valid for
    // the life of the process.
    static const std::array<uint8_t, kTablesLength> tables = buildTables();
    return tables.data();
}

} // namespace kb
