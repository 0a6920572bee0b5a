#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kb {

// Required character kinds (the field's contentType).
enum ContentFlag : uint32_t {
    kRequireDigit = 1u << 0,
    kRequireLetter = 1u << 1,
    kRequirePunctuation = 1u << 2,
};

// Verify results.
enum VerifyResult : int16_t {
    kPasswordAccepted = 0,
    kPasswordEmpty = -1,
    kPasswordTooShort = -2,
    kPasswordPatternMismatch = -3,
    kPasswordTrivialSequence = -4,
    kPasswordDictionaryWord = -5,
    kPasswordKindMissing = -6,
    kPasswordRulesUnavailable = -11,
};

// The rules one check is made against.
struct PasswordRules {
    uint32_t minLength = 0;
    std::optional<std::string> accepts;            // whole-text pattern; absent matches nothing
    uint32_t contentFlags = 0;
    std::optional<std::vector<std::string>> words; // forbidden passwords; absent without a dictionary
};

// Fills the record; the comma-separated dictionary skips empty and one-character
// pieces, except that the piece after the last comma is always kept. False when
// the record is absent or the word list cannot be allocated.
bool buildRules(PasswordRules* rules, uint32_t minLength, const char* accepts, uint32_t contentFlags,
                const char* dictionary);
// Drops the words; true when there was a list.
bool freeRules(PasswordRules* rules);

// Checks a Latin-1 password; the first failing step gives the result.
int16_t checkPassword(uint32_t encryptType, const char* password, bool sequenceCheck, const PasswordRules& rules);

} // namespace kb
