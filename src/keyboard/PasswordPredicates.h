#pragma once
#include <string_view>

namespace kb {

// The fixed character-kind tests of the password rules, each a whole-text
// pattern compiled once for the life of the process.
enum class Predicate {
    AllDigits,       // "[:digit:]+"
    HasDigit,        // "[:print:]*[:digit:]+[:print:]*"
    AllLetters,      // "[:alpha:]+"
    HasLetter,       // "[:print:]*[:alpha:]+[:print:]*"
    AllLowerCase,    // "[a-z]{1,}"
    AllUpperCase,    // "[A-Z]{1,}"
    AllPunctuation,  // "[:punct:]+"
    HasPunctuation,  // "[:print:]*[:punct:]+[:print:]*"
    AllAlphanumeric, // "[:alnum:]+"
    DigitsAndPunctuation,  // "[[:digit:][:punct:]]+"
    LettersAndPunctuation, // "[[:alpha:][:punct:]]+"
};

bool holds(Predicate predicate, std::string_view password);

} // namespace kb
