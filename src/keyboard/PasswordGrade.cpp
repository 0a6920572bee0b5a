/*
 * Grades password strength as one letter, choosing a rule by encryption type. The rule is one of
 * five: a fixed pattern pair, a character-kind rule, a PIN variant of that rule, an
 * eight-character rule, or a general rule of kinds and runs. Each rule reads the password through
 * the shared predicates and measures.
 */
#include "PasswordGrade.h"
#include <string_view>
#include "CompiledPattern.h"
#include "PasswordMeasures.h"
#include "PasswordPredicates.h"

namespace kb {

namespace {
enum class GradeRule { Pattern, Kind, KindPin, EightCharacter, General };

GradeRule ruleFor(uint32_t type) {
    // Any type above 93 uses the pattern rule.
    if (type > 93) return GradeRule::Pattern;
    switch (type) {
    case 0: case 13: case 15: case 21: case 22: case 56: case 65: case 69:
    case 76: case 77: case 78: case 79: case 83: case 88:
        return GradeRule::Pattern;
    case 4: case 14: case 17: case 19: case 20: case 25: case 31: case 35:
    case 47: case 48: case 57: case 84:
        return GradeRule::Kind;
    case 34: return GradeRule::KindPin;
    case 6: return GradeRule::EightCharacter;
    default: return GradeRule::General;
    }
}

char generalGrade(std::string_view p) {
    const size_t n = p.size();
    if (n == 0) return 'E';
    if (n < 6) return 'W';
    const bool singleKind = holds(Predicate::AllDigits, p) || holds(Predicate::AllLowerCase, p)
                            || holds(Predicate::AllUpperCase, p) || holds(Predicate::AllPunctuation, p);
    // A run counts as long at half the length rounded up: n = 7 gives 4, and n = 6 gives 3.
    const size_t half = (n + 1) / 2;
    const bool longRun = PasswordMeasures::risingRun(p) >= half || PasswordMeasures::fallingRun(p) >= half
                         || PasswordMeasures::sameRun(p) >= half;
    if (singleKind) return longRun ? 'W' : 'M';
    return longRun ? 'M' : 'S';
}

char patternGrade(std::string_view p) {
    // These two are compiled at every call, as an application pattern would be.
    if (CompiledPattern("([0-9]{0,})|(.{0,5})").matchesWhole(p)) return 'W';
    if (CompiledPattern("([a-z]{6,})|([A-Z]{6,})").matchesWhole(p)) return 'M';
    return 'S';
}

// The kind rule for a password that is not all digits.
char mixedKindGrade(std::string_view p) {
    if (holds(Predicate::AllLetters, p) || holds(Predicate::AllPunctuation, p)) return 'W';
    if (holds(Predicate::AllAlphanumeric, p) || holds(Predicate::DigitsAndPunctuation, p)
        || holds(Predicate::LettersAndPunctuation, p))
        return PasswordMeasures::maxCount(p) < 2 * p.size() / 3 ? 'M' : 'W';
    return 'S';
}

char kindGrade(std::string_view p) {
    if (p.empty()) return 'E';
    if (p.size() < 6) return 'W';
    return holds(Predicate::AllDigits, p) ? 'W' : mixedKindGrade(p);
}

char kindPinGrade(std::string_view p) {
    const size_t n = p.size();
    if (n == 0) return 'E';
    if (n < 6) return 'T';
    if (!holds(Predicate::AllDigits, p)) return mixedKindGrade(p);
    if (PasswordMeasures::allSame(p) || PasswordMeasures::digitsRising(p) || PasswordMeasures::digitsFalling(p))
        return 'T';
    // Half rounds down here: n = 6 gives 3, so any digit that appears three times makes the PIN
    // repetitive. An all-digit PIN never grades above 'W'.
    const size_t half = n / 2;
    const bool repetitive = PasswordMeasures::maxCount(p) >= half || PasswordMeasures::risingRun(p) >= half
                            || PasswordMeasures::fallingRun(p) >= half;
    return repetitive ? 'R' : 'W';
}

char eightCharacterGrade(std::string_view p) {
    // An empty password is weak under this rule, not 'E'.
    if (p.size() < 8) return 'W';
    if (holds(Predicate::AllDigits, p)) return 'W';
    // At eight characters or more, any mix that is neither all digits nor all letters is strong.
    if (!holds(Predicate::AllLetters, p)) return 'S';
    if (PasswordMeasures::allSame(p) || PasswordMeasures::lettersRising(p) || PasswordMeasures::lettersFalling(p))
        return 'W';
    if (holds(Predicate::AllLowerCase, p) || holds(Predicate::AllUpperCase, p)) return 'M';
    return 'S';
}
}

char gradePassword(uint32_t encryptType, const char* password) {
    const std::string_view p = password ? std::string_view(password) : std::string_view();
    switch (ruleFor(encryptType)) {
    case GradeRule::Pattern: return patternGrade(p);
    case GradeRule::Kind: return kindGrade(p);
    case GradeRule::KindPin: return kindPinGrade(p);
    case GradeRule::EightCharacter: return eightCharacterGrade(p);
    case GradeRule::General: return generalGrade(p);
    }
    return 'W';
}

} // namespace kb
