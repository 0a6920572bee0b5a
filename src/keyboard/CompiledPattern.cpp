// Compiles patterns of the kit's dialect with PCRE2 and tests whether a whole text matches. The
// constructor rewrites the pattern to PCRE syntax, compiles it with the dialect's character
// tables, and keeps only the compiled code; each match creates its own match data and limits, so
// nothing mutable is shared between calls. The code unit width must be defined before pcre2.h is
// included.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "CompiledPattern.h"
#include <memory>
#include <pcre2.h>
#include <string>
#include "PatternDialect.h"

namespace kb {

namespace {
// Bounds for patterns an application may set: a runaway backtracking pattern
// fails instead of stalling a keystroke.
constexpr uint32_t kMatchLimit = 1000000;
// Limits the depth of nested backtracking, which also bounds the memory one match may use.
constexpr uint32_t kDepthLimit = 10000;

// Deleters for unique_ptr, so each PCRE2 object is freed on every return path.
struct CompileContextFree { void operator()(pcre2_compile_context* c) const { pcre2_compile_context_free(c); } };
struct MatchContextFree { void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); } };
struct MatchDataFree { void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); } };
}

CompiledPattern::CompiledPattern(std::string_view pattern) {
    std::unique_ptr<pcre2_compile_context, CompileContextFree> context(pcre2_compile_context_create(nullptr));
    // Without a context code_ stays null, and isValid reports false.
    if (!context) return;
    pcre2_set_character_tables(context.get(), PatternDialect::characterTables());
    // The rewritten text is what PCRE2 compiles; the compiled code does not refer back to it.
    const std::string rewritten = PatternDialect::toPcre(pattern);
    int error = 0;
    PCRE2_SIZE offset = 0;
    // Latin-1 bytes only: a "(*UTF)" in the pattern must not change how the
    // subject is read.
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(rewritten.data()), rewritten.size(),
                          PCRE2_NEVER_UTF | PCRE2_NEVER_UCP, &error, &offset, context.get());
}

// The moved-from object keeps a null code, which its destructor frees as a no-op.
CompiledPattern::CompiledPattern(CompiledPattern&& other) noexcept : code_(other.code_) { other.code_ = nullptr; }

CompiledPattern& CompiledPattern::operator=(CompiledPattern&& other) noexcept {
    if (this != &other) {
        // The self-check keeps this from freeing the code it is about to take.
        pcre2_code_free(code_);
        code_ = other.code_;
        other.code_ = nullptr;
    }
    return *this;
}

CompiledPattern::~CompiledPattern() { pcre2_code_free(code_); }

bool CompiledPattern::matchesWhole(std::string_view text) const {
    if (!code_) return false;
    // One pair of offsets suffices: only whether the match succeeded is used.
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create(1, nullptr));
    std::unique_ptr<pcre2_match_context, MatchContextFree> context(pcre2_match_context_create(nullptr));
    if (!data || !context) return false;
    pcre2_set_match_limit(context.get(), kMatchLimit);
    pcre2_set_depth_limit(context.get(), kDepthLimit);
    // A default string_view has a null data pointer; an empty literal stands in so pcre2_match
    // always gets a real subject.
    const char* subject = text.data() ? text.data() : "";
    // Both anchors make the match start at byte 0 and end at the last byte: "ab" does not match
    // "abc".
    const int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject), text.size(), 0,
                                   PCRE2_ANCHORED | PCRE2_ENDANCHORED, data.get(), context.get());
    // Every negative result counts as no match: no match, an exceeded match or depth limit, or any
    // other error.
    return result >= 0;
}

bool matchesWhole(const char* pattern, const char* text) {
    // Either pointer null gives false without compiling anything.
    if (!pattern || !text) return false;
    // Compiles the pattern again on every call; the text is read up to its first NUL byte.
    return CompiledPattern(pattern).matchesWhole(text);
}

} // namespace kb
