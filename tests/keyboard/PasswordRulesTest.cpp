// Tests the rule layer beneath the delegate. PatternDialect matches the whole text, with
// POSIX-style classes over a Latin-1 table, and its PCRE2 character tables are compared with
// PCRE2's own C-locale tables. PasswordMeasures counts runs and sequences. buildRules builds and
// freeRules frees the rules, including the dictionary. checkPassword applies its steps in a fixed
// order, and gradePassword grades by type. Tables of cases drive most tests, and each failure
// prints its inputs.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <pcre2.h>
#include "CompiledPattern.h"
#include "Latin1Classes.h"
#include "PasswordGrade.h"
#include "PasswordMeasures.h"
#include "PasswordRules.h"
#include "PatternDialect.h"

using namespace kb;

namespace {
const char* const kWalletAccepts = "^(?=.*[a-zA-Z])(?=.*[0-9])[a-zA-Z0-9]{6,12}$";

// Builds rules with a default all-printable pattern and a minimum of 6. The test fails if
// buildRules refuses the input.
PasswordRules rules(uint32_t minLength = 6, const char* accepts = "[:print:]+", uint32_t flags = 0,
                    const char* dictionary = nullptr) {
    PasswordRules r;
    EXPECT_TRUE(buildRules(&r, minLength, accepts, flags, dictionary));
    return r;
}
}

TEST(PatternDialect, WholeTextMatchingWithBareAndBracketedClasses) {
    struct Case { const char* pattern; const char* text; bool match; };
    // A bare class such as [:digit:] works outside brackets as well as inside. "+" makes an empty
    // text fail. An invalid pattern "(" and an unknown class name both give false rather than an
    // error.
    const Case cases[] = {
        {"[:digit:]+", "0123456789", true},
        {"[:digit:]+", "12a4", false},
        {"[:digit:]+", "", false},
        {"[:print:]*[:digit:]+[:print:]*", "ab1 c", true},
        {"[:print:]*[:digit:]+[:print:]*", "ab\t1", false},
        {"[[:digit:][:punct:]]+", "12-!3", true},
        {"[[:digit:][:punct:]]+", "12-a", false},
        {"[:^digit:]+", "ab!", true},
        {"[:^digit:]+", "ab1", false},
        {"[[:^alpha:]x]+", "1x2", true},
        {"[[:^alpha:]x]+", "1y2", false},
        // The whole text, backtracking into alternatives and repetitions.
        {"a|ab", "ab", true},
        {"abc", "abcd", false},
        {"(a+)+b", "aaab", true},
        {"a{2,3}", "aaaa", false},
        {kWalletAccepts, "abc123", true},
        {kWalletAccepts, "abcdef", false},
        {kWalletAccepts, "abc12", false},
        {kWalletAccepts, "abc123456789x", false},
        {kWalletAccepts, "abc123\n", false},
        // Escapes, quoting and comments are not classes.
        {"\\[:digit:\\]", "[:digit:]", true},
        {"\\Q[:digit:]\\E", "[:digit:]", true},
        {"(?#[:digit:])a", "a", true},
        {"[]a]+", "]a]", true},
        {"[^]a]+", "bc", true},
        {"([0-9]{0,})|(.{0,5})", "", true},
        {"(", "(", false},
        {"[:nosuch:]", "n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(matchesWhole(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
    // A null pattern or a null text is a non-match, not a crash.
    EXPECT_FALSE(matchesWhole(nullptr, "a"));
    EXPECT_FALSE(matchesWhole("a", nullptr));
}

TEST(PatternDialect, ClassesFollowTheLatin1Table) {
    struct Case { const char* pattern; const char* text; bool match; };
    // 0xA0 counts as space and print but not as graph or blank. 0xD7 and 0xF7 are punctuation, and
    // case folding pairs 0xC9 with 0xE9.
    const Case cases[] = {
        {"[:alpha:]+", "\xC9t\xE9\xDF\xFF", true},  // Été, ß, ÿ
        {"[:upper:]", "\xD7", false},              // × is punctuation
        {"[:punct:]+", "\xD7\xF7\xA1\xBF", true},
        {"[:print:]+", "a\xA0" "b", true},         // no-break space prints
        {"[:graph:]", "\xA0", false},
        {"[:space:]", "\xA0", true},
        {"[:blank:]", "\xA0", false},
        {"[:blank:]+", " \t", true},
        {"[:cntrl:]", "\x7F", true},
        {"[:ascii:]", "\x80", false},
        {"[:ascii:]+", "\x01\x7F", true},
        {"[:xdigit:]+", "09afAF", true},
        {"[:xdigit:]", "g", false},
        {"[:alnum:]+", "a1\xC0", true},
        {"\\w+", "\xE9\xC9_1", true},
        {"(?i)\xE9", "\xC9", true},
        {"(?i)[a-z]+", "ABC", true},
        {"[a-z]{1,}", "\xE9", false},
        {"(*UTF)\xC3\xA9", "\xC3\xA9", false}, // patterns cannot switch to UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(matchesWhole(c.pattern, c.text), c.match) << c.pattern;
    // ß (0xDF) is lower-case even though it has no upper-case partner in Latin-1.
    EXPECT_TRUE(Latin1Classes::contains(CharClass::Lower, 0xDF));
    EXPECT_FALSE(Latin1Classes::contains(CharClass::Upper, 0xF7));
    // "word" is not a named class, even though \w is accepted in patterns.
    EXPECT_FALSE(Latin1Classes::named("word").has_value());
}

TEST(PatternDialect, TablesHaveThePcre2LayoutAndAgreeOnAscii) {
    // For ASCII the class table is the C locale's, so the tables PCRE2 makes
    // there must agree byte for byte with ours on codes below 0x80.
    std::setlocale(LC_CTYPE, "C");
    // A null context builds the tables from the current LC_CTYPE, hence the setlocale to "C"
    // above.
    const uint8_t* reference = pcre2_maketables(nullptr);
    ASSERT_NE(reference, nullptr);
    const uint8_t* ours = PatternDialect::characterTables();
    // The offsets follow PCRE2's layout: the lower-case table at 0, the case-flip table at 256 and
    // the character-type table at 832.
    for (size_t c = 0; c < 128; ++c) {
        EXPECT_EQ(ours[c], reference[c]) << "lower " << c;
        EXPECT_EQ(ours[256 + c], reference[256 + c]) << "flip " << c;
        EXPECT_EQ(ours[832 + c], reference[832 + c]) << "type " << c;
    }
    // The ten class bitmaps start at 512 and take 32 bytes each. Their first 16 bytes hold the
    // bits for codes 0 to 127, the only range compared.
    for (size_t map = 0; map < 10; ++map)
        for (size_t byte = 0; byte < 16; ++byte)
            EXPECT_EQ(ours[512 + map * 32 + byte], reference[512 + map * 32 + byte]) << "map " << map;
    // Freed with the same null context it was made with.
    pcre2_maketables_free(nullptr, reference);
    // Latin-1 case pairs.
    EXPECT_EQ(ours[0xC9], 0xE9);
    EXPECT_EQ(ours[256 + 0xE9], 0xC9);
    // ß flips to itself, since Latin-1 has no single upper-case form for it.
    EXPECT_EQ(ours[256 + 0xDF], 0xDF);
}

TEST(PasswordMeasures, RunsCountsAndSequences) {
    // maxCount is the count of the most frequent character: 'a' appears 3 times.
    EXPECT_EQ(PasswordMeasures::maxCount("abcabca"), 3u);
    // The longest run of one repeated character is "bbb".
    EXPECT_EQ(PasswordMeasures::sameRun("abbbcbb"), 3u);
    EXPECT_EQ(PasswordMeasures::sameRun(""), 0u);
    // Digits wrap from 9 to 0 inside a run.
    EXPECT_EQ(PasswordMeasures::risingRun("x7890123q"), 7u); // 7 8 9 0 1 2 3
    // Lower-case letters wrap from z to a, so the whole text counts.
    EXPECT_EQ(PasswordMeasures::risingRun("xyzab"), 5u);
    EXPECT_EQ(PasswordMeasures::risingRun("!\"#$"), 0u);  // a stretch starts only at a letter or digit
    EXPECT_EQ(PasswordMeasures::risingRun("a"), 1u);
    EXPECT_EQ(PasswordMeasures::fallingRun("cbaZY"), 3u);    // a -> Z is not a step
    // Upper-case letters wrap from A to Z within their own case.
    EXPECT_EQ(PasswordMeasures::fallingRun("BAZYX"), 5u);
    EXPECT_EQ(PasswordMeasures::fallingRun("3210987"), 7u);
    EXPECT_TRUE(PasswordMeasures::allSame(""));
    EXPECT_TRUE(PasswordMeasures::allSame("7"));
    EXPECT_TRUE(PasswordMeasures::digitsRising("789012"));
    // '9' to ':' is not a digit wrap, so the text does not rise.
    EXPECT_FALSE(PasswordMeasures::digitsRising("89:"));
    EXPECT_TRUE(PasswordMeasures::digitsFalling("210987"));
    EXPECT_TRUE(PasswordMeasures::lettersRising("xyzabc"));
    EXPECT_TRUE(PasswordMeasures::lettersFalling("CBAZYX"));
    // Changing case breaks a letter sequence.
    EXPECT_FALSE(PasswordMeasures::lettersRising("xyzA"));
}

TEST(PasswordRules, DictionarySplitting) {
    // Empty pieces and the single-character "c" are dropped, while "x" survives as the last piece.
    PasswordRules r = rules(1, "[:print:]+", 0, ",ab,c,,password,x");
    ASSERT_TRUE(r.words);
    EXPECT_EQ(*r.words, (std::vector<std::string>{"ab", "password", "x"}));
    r = rules(1, "[:print:]+", 0, "q");
    EXPECT_EQ(*r.words, std::vector<std::string>{"q"});
    r = rules(1, "[:print:]+", 0, nullptr);
    EXPECT_FALSE(r.words);
    // freeRules returns false when there is no word list to free.
    EXPECT_FALSE(freeRules(&r));
    // All single-character pieces are dropped because none is last, leaving kk, ll, mm and nn.
    r = rules(1, "[:print:]+", 0, "a,b,c,d,e,f,g,h,i,j,kk,ll,mm,nn");
    EXPECT_EQ(r.words->size(), 4u);
    EXPECT_TRUE(freeRules(&r));
    EXPECT_FALSE(r.words);
    // A null rules pointer is refused.
    EXPECT_FALSE(buildRules(nullptr, 6, nullptr, 0, nullptr));
}

TEST(PasswordRules, CheckStepsInOrder) {
    struct Case { uint32_t type; const char* password; bool sequence; PasswordRules rules; int16_t result; };
    // The first failing step decides the result: empty, then length, then pattern, then trivial
    // sequence, dictionary word and required kinds. A false sequence flag turns off both the
    // sequence and dictionary checks.
    Case cases[] = {
        {92, "", true, rules(), kPasswordEmpty},
        {92, nullptr, true, rules(), kPasswordEmpty},
        {92, "ab\t12", true, rules(6), kPasswordTooShort},          // length before pattern
        {92, "abc\t123", true, rules(), kPasswordPatternMismatch},  // a tab is not printable
        {92, "abc123", true, rules(6, nullptr), kPasswordPatternMismatch},
        {92, "abcdefg", true, rules(6, kWalletAccepts), kPasswordPatternMismatch},
        {92, "abc123", true, rules(6, kWalletAccepts), kPasswordAccepted},
        // Type 36 ignores the pattern and wants more than one kind.
        {36, "abcdefg", true, rules(6, nullptr), kPasswordPatternMismatch},
        {36, "abc123", true, rules(6, nullptr), kPasswordAccepted},
        {36, "      ", true, rules(6, nullptr), kPasswordAccepted},
        // Trivial sequences for types 4, 84 and 60 only.
        {4, "777777", true, rules(), kPasswordTrivialSequence},
        {4, "567890", true, rules(), kPasswordTrivialSequence},
        {84, "098765", true, rules(), kPasswordTrivialSequence},
        {4, "567891", true, rules(), kPasswordAccepted},
        {92, "777777", true, rules(), kPasswordAccepted},
        {92, "567890", true, rules(), kPasswordAccepted},
        {60, "xyzabc", true, rules(), kPasswordTrivialSequence},
        {60, "aaaaaa", true, rules(), kPasswordTrivialSequence},
        {4, "xyzabc", true, rules(), kPasswordAccepted},
        {4, "777777", false, rules(), kPasswordAccepted},
        // Dictionary words; a single-character word only as the last piece.
        {92, "password", true, rules(6, "[:print:]+", 0, "letmein,password"), kPasswordDictionaryWord},
        {92, "password", false, rules(6, "[:print:]+", 0, "password"), kPasswordAccepted},
        {92, "q", true, rules(1, "[:print:]+", 0, "q"), kPasswordDictionaryWord},
        {92, "q", true, rules(1, "[:print:]+", 0, "q,other"), kPasswordAccepted},
        // Required kinds.
        {92, "abcdef", true, rules(6, "[:print:]+", kRequireDigit), kPasswordKindMissing},
        {92, "abc123", true, rules(6, "[:print:]+", kRequireDigit | kRequireLetter), kPasswordAccepted},
        {92, "123456", true, rules(6, "[:print:]+", kRequireLetter), kPasswordKindMissing},
        {92, "abc123", true, rules(6, "[:print:]+", kRequirePunctuation), kPasswordKindMissing},
        {92, "abc12!", true, rules(6, "[:print:]+", 7), kPasswordAccepted},
    };
    for (Case& c : cases)
        EXPECT_EQ(checkPassword(c.type, c.password, c.sequence, c.rules), c.result)
            << c.type << " '" << (c.password ? c.password : "(null)") << "'";
}

TEST(PasswordGrade, FiveRules) {
    struct Case { uint32_t type; const char* password; char grade; };
    // Types 0 and 100 are graded alike here, and type 34 adds 'T' and 'R' to the kind rule's
    // grades.
    const Case cases[] = {
        // General rule (92, the wallet's).
        {92, "", 'E'},
        {92, "ab1!x", 'W'},
        {92, "abcdefgh", 'W'},    // rising run
        {92, "qwfpgjlu", 'M'},    // one kind, no long run
        {92, "QWFPGJLU", 'M'},
        {92, "q1w2f3p4", 'S'},
        {92, "q1w2aaaa", 'M'},    // same run of half
        {92, "12345678", 'W'},
        {92, "\xE9\xE9x1\xC0z", 'S'},
        // Pattern rule.
        {0, "", 'W'},
        {0, "12345678901", 'W'},
        {0, "ab!cd", 'W'},
        {0, "abcdef", 'M'},
        {0, "ABCDEFG", 'M'},
        {0, "abcDEF", 'S'},
        {100, "abc12x", 'S'},
        // Kind rule.
        {4, "", 'E'},
        {4, "a1", 'W'},
        {4, "123456", 'W'},
        {4, "abcdef", 'W'},
        {4, "!!!???", 'W'},
        {4, "a1b2c3", 'M'},
        {4, "aaaa1b", 'W'},       // max count 4 of 6 reaches 2n/3
        {4, "12-!34", 'M'},
        {4, "ab-!cd", 'M'},
        {4, "a1-b2!", 'S'},
        // Kind rule, PIN variant.
        {34, "", 'E'},
        {34, "123", 'T'},
        {34, "999999", 'T'},
        {34, "345678", 'T'},
        {34, "543210", 'T'},
        {34, "191715", 'R'},      // "1" three times
        {34, "194735", 'W'},
        {34, "a1b2c3", 'M'},
        // Eight-character rule.
        {6, "", 'W'},
        {6, "a1!B2@c", 'W'},
        {6, "12345678", 'W'},
        {6, "abcd1234", 'S'},
        {6, "aaaaaaaa", 'W'},
        {6, "abcdefgh", 'W'},
        {6, "hgfedcba", 'W'},
        {6, "qwfpgjlu", 'M'},
        {6, "qwFPgjLu", 'S'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gradePassword(c.type, c.password), c.grade) << c.type << " '" << c.password << "'";
}
