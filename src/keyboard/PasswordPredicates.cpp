/*
 * Backs the Predicate tests with one table of compiled whole-text patterns, indexed by the enum's
 * value, so the table's order must stay that of the enum.
 */
#include "PasswordPredicates.h"
#include <array>
#include "CompiledPattern.h"

namespace kb {

namespace {
const std::array<CompiledPattern, 11>& fixedPatterns() {
    // Compiled on first use under the language's one-time initialisation.
    static const std::array<CompiledPattern, 11> patterns = {
        CompiledPattern("[:digit:]+"),
        CompiledPattern("[:print:]*[:digit:]+[:print:]*"),
        CompiledPattern("[:alpha:]+"),
        CompiledPattern("[:print:]*[:alpha:]+[:print:]*"),
        CompiledPattern("[a-z]{1,}"),
        CompiledPattern("[A-Z]{1,}"),
        CompiledPattern("[:punct:]+"),
        CompiledPattern("[:print:]*[:punct:]+[:print:]*"),
        CompiledPattern("[:alnum:]+"),
        CompiledPattern("[[:digit:][:punct:]]+"),
        CompiledPattern("[[:alpha:][:punct:]]+"),
    };
    return patterns;
}
}

bool holds(Predicate predicate, std::string_view password) {
    return fixedPatterns()[size_t(predicate)].matchesWhole(password);
}

} // namespace kb
