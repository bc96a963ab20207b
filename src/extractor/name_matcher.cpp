// The name matcher runs at every character of every scene, so the common case
// (a position that does not start a capitalised word) must cost one or two
// character tests.
#include "extractor/name_matcher.hpp"

#include "extractor/character_classes.hpp"
#include "extractor/text_characters.hpp"

namespace pelmora::extractor {
namespace {

constexpr std::size_t kMinimumWordLength = 3;  // the capital and two lower-case letters
constexpr int kMaximumWords = 3;

// The end of the capitalised word at `start`: an upper-case letter followed
// by the longest run of lower-case letters. `start` when no such word starts
// there or it is shorter than three characters. "Anna's", "Anna3" and
// "AnnaMaria" all give "Anna".
std::size_t capitalised_word_end(std::string_view text, std::size_t start) {
    if (start >= text.size()) return start;
    CharacterSpan span = character_at(text, start);
    if (!is_upper_case_letter(span.character)) return start;
    std::size_t letters = 1;
    std::size_t end = span.end;
    while (end < text.size()) {
        span = character_at(text, end);
        if (!is_lower_case_letter(span.character)) break;
        end = span.end;
        ++letters;
    }
    return letters >= kMinimumWordLength ? end : start;
}

}  // namespace

std::size_t match_name_length(std::string_view text, std::size_t offset) {
    std::size_t end = capitalised_word_end(text, offset);
    if (end == offset) return 0;
    for (int words = 1; words < kMaximumWords; ++words) {
        // Only a single space or tab joins words; two spaces, a line break or
        // any other white space ends the name.
        if (end >= text.size() || (text[end] != ' ' && text[end] != '\t')) break;
        const std::size_t next_word_end = capitalised_word_end(text, end + 1);
        if (next_word_end == end + 1) break;
        end = next_word_end;
    }
    return end - offset;
}

std::optional<NameMatch> try_match_name(std::string_view text) {
    const std::size_t length = match_name_length(text, 0);
    if (length == 0) return std::nullopt;
    NameMatch match{std::string(text.substr(0, length)), 0};
    for (std::size_t offset = 0; offset < length; offset = character_at(text, offset).end) ++match.length;
    return match;
}

}  // namespace pelmora::extractor
