// The name matcher runs at every character of every scene, so the common case
// (a position that does not start a capitalised word) must cost one or two
// character tests; the title table is consulted only for a short capitalised
// word or one followed by a full stop.
#include "extractor/name_matcher.hpp"

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"
#include "extractor/name_titles.hpp"

namespace pelmora::extractor {
namespace {

constexpr std::size_t kMinimumWordLength = 3;  // the capital and two lower-case letters
constexpr int kMaximumWords = 3;

bool is_word_separator(std::string_view text, std::size_t offset) {
    return offset < text.size() && (text[offset] == ' ' || text[offset] == '\t');
}

// "Don't", "Isn't", "Won’t": a word that runs on into an apostrophe and a
// final "t" is a negated verb, not a name; so is "Don t" in texts that lost
// their apostrophes.
bool runs_into_negation(std::string_view text, std::size_t word_end) {
    std::string_view rest = text.substr(word_end);
    if (rest.starts_with('\'') || rest.starts_with(' ')) {
        rest.remove_prefix(1);
    } else if (rest.starts_with("\u2019")) {
        rest.remove_prefix(std::string_view("\u2019").size());
    } else {
        return false;
    }
    if (!rest.starts_with('t')) return false;
    return rest.size() == 1 || !is_letter(code_point_at(rest, 1).code_point);
}

}  // namespace

CapitalisedRun capitalised_run(std::string_view text, std::size_t offset) {
    CapitalisedRun run{offset, 0};
    if (offset >= text.size()) return run;
    CodePointSpan span = code_point_at(text, offset);
    if (!is_upper_case_letter(span.code_point)) return run;
    run.end = span.end;
    run.letters = 1;
    while (run.end < text.size()) {
        span = code_point_at(text, run.end);
        if (!is_lower_case_letter(span.code_point)) break;
        run.end = span.end;
        ++run.letters;
    }
    return run;
}

// Words are taken one after another. A plain word ("Anna"; the word ends at
// the first character that is not a lower-case letter, so "Anna's", "Anna3"
// and "AnnaMaria" all give "Anna") may end the name. A title that is short
// ("Mr") or carries a full stop ("Mrs.") needs a further word: without one,
// the name ends before it ("Mrs." alone is the one-word name "Mrs").
std::size_t match_name_length(std::string_view text, std::size_t offset) {
    std::size_t name_end = offset;
    std::size_t position = offset;
    for (int words = 0; words < kMaximumWords; ++words) {
        const CapitalisedRun run = capitalised_run(text, position);
        if (run.letters == 0 || runs_into_negation(text, run.end)) break;
        const bool dotted = run.end < text.size() && text[run.end] == '.';
        const bool plain = run.letters >= kMinimumWordLength;
        std::size_t word_end = run.end;
        if ((dotted || !plain) && is_name_title(text.substr(position, run.end - position))) {
            if (dotted) word_end = run.end + 1;
            if (plain) name_end = run.end;
        } else if (plain) {
            name_end = run.end;
        } else {
            break;
        }
        // Only a single space or tab joins words; two spaces, a line break or
        // any other white space ends the name.
        if (!is_word_separator(text, word_end)) break;
        position = word_end + 1;
    }
    return name_end - offset;
}

std::optional<NameMatch> try_match_name(std::string_view text) {
    const std::size_t length = match_name_length(text, 0);
    if (length == 0) return std::nullopt;
    NameMatch match{std::string(text.substr(0, length)), 0};
    for (std::size_t offset = 0; offset < length; offset = code_point_at(text, offset).end) ++match.length;
    return match;
}

}  // namespace pelmora::extractor
