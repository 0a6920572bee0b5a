/*
 * Builds and applies the rule record that verify results come from. buildRules fills a
 * PasswordRules from raw texts and splits the dictionary into words. checkPassword runs its steps
 * in a fixed order (length, pattern or mix, trivial sequence, dictionary, missing kind) and
 * returns the code of the first failing step. freeRules drops the word list.
 */
#include "PasswordRules.h"
#include <algorithm>
#include <new>
#include <string_view>
#include "CompiledPattern.h"
#include "Latin1Classes.h"
#include "PasswordMeasures.h"
#include "PasswordPredicates.h"

namespace kb {

namespace {
std::vector<std::string> splitDictionary(std::string_view text) {
    std::vector<std::string> words;
    words.reserve(10);
    size_t start = 0;
    // For example "abc,,x,def" yields abc and def: the empty and one-character pieces are skipped,
    // and the last piece is kept by the line after the loop.
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        const std::string_view piece = text.substr(start, comma - start);
        if (piece.size() > 1) words.emplace_back(piece);
        start = comma + 1;
    }
    words.emplace_back(text.substr(start));
    return words;
}

// Type 36 wants a mix: every byte counts as punctuation, else digit, else
// letter; a password of exactly one of these kinds fails.
bool singleKindForMix(std::string_view p) {
    bool punct = false, digit = false, letter = false;
    for (char ch : p) {
        const auto c = uint8_t(ch);
        if (Latin1Classes::isPunct(c)) punct = true;
        else if (Latin1Classes::isDigit(c)) digit = true;
        else if (Latin1Classes::isAlpha(c)) letter = true;
    }
    // Bytes of none of the three kinds add nothing: "abc123" counts two kinds and passes, "abcdef"
    // counts one and fails.
    return int(punct) + int(digit) + int(letter) == 1;
}

bool trivialSequence(uint32_t type, std::string_view p) {
    const bool digitPattern = PasswordMeasures::allSame(p) || PasswordMeasures::digitsRising(p)
                              || PasswordMeasures::digitsFalling(p);
    // For example "901234" under type 4 is all digits rising with the wrap from 9 to 0, so it is
    // trivial. Type 60 also flags letter runs such as "xyzabc", and other types flag nothing here.
    if (type == 4 || type == 84) return holds(Predicate::AllDigits, p) && digitPattern;
    if (type == 60)
        return digitPattern || PasswordMeasures::lettersRising(p) || PasswordMeasures::lettersFalling(p);
    return false;
}

bool kindMissing(uint32_t flags, std::string_view p) {
    // For example contentFlags 3 (digit and letter) with "abcdef" fails on the digit test.
    return ((flags & kRequireDigit) && !holds(Predicate::HasDigit, p))
           || ((flags & kRequireLetter) && !holds(Predicate::HasLetter, p))
           || ((flags & kRequirePunctuation) && !holds(Predicate::HasPunctuation, p));
}
}

bool buildRules(PasswordRules* rules, uint32_t minLength, const char* accepts, uint32_t contentFlags,
                const char* dictionary) {
    if (!rules) return false;
    try {
        // The record is built in a local and moved in at the end, so a failed allocation leaves
        // the caller's record as it was.
        PasswordRules built;
        built.minLength = minLength;
        if (accepts) built.accepts = std::string(accepts);
        built.contentFlags = contentFlags;
        if (dictionary) built.words = splitDictionary(dictionary);
        *rules = std::move(built);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool freeRules(PasswordRules* rules) {
    if (!rules || !rules->words) return false;
    rules->words.reset();
    return true;
}

int16_t checkPassword(uint32_t encryptType, const char* password, bool sequenceCheck, const PasswordRules& rules) {
    const std::string_view p = password ? std::string_view(password) : std::string_view();
    if (p.empty()) return kPasswordEmpty;
    if (p.size() < rules.minLength) return kPasswordTooShort;
    if (encryptType == 36) {
        if (singleKindForMix(p)) return kPasswordPatternMismatch;
    } else if (!rules.accepts || !CompiledPattern(*rules.accepts).matchesWhole(p)) {
        return kPasswordPatternMismatch;
    }
    if (!sequenceCheck) return kPasswordAccepted;
    if (trivialSequence(encryptType, p)) return kPasswordTrivialSequence;
    if (rules.words && std::find(rules.words->begin(), rules.words->end(), p) != rules.words->end())
        return kPasswordDictionaryWord;
    if (kindMissing(rules.contentFlags, p)) return kPasswordKindMissing;
    return kPasswordAccepted;
}

} // namespace kb
