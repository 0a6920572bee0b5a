#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

// The kit's pattern dialect on top of PCRE2: Perl-compatible syntax in which a
// POSIX class may also stand alone outside brackets ("[:digit:]+"), and in which
// every class follows the Latin-1 class table.
class PatternDialect {
public:
    // Rewrites every POSIX class of the table (bare or inside brackets, plain or
    // negated with "^") into explicit byte ranges; all else is left as written.
    static std::string toPcre(std::string_view pattern);
    // PCRE2 character tables (case mapping, \d \w \s and the POSIX bit maps)
    // built from the same class table; they live for the whole process.
    static const uint8_t* characterTables();
};

} // namespace kb
