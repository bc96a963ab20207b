// The name matcher runs at every character of every scene, so the common case
// (a position that does not start a capitalised word) must cost one or two
// character tests.
#include "extractor/name_matcher.hpp"

#include "extractor/character_classes.hpp"
#include "extractor/decoded_text.hpp"

namespace pelmora::extractor {
namespace {

constexpr std::size_t kMinimumWordLength = 3;  // the capital and two lower-case letters
constexpr int kMaximumWords = 3;

// Length of the capitalised word at `start`: an upper-case letter followed by
// the longest run of lower-case letters. 0 when no such word starts there or
// it is shorter than three characters. "Anna's", "Anna3" and "AnnaMaria" all
// give "Anna".
std::size_t capitalised_word_length(std::u32string_view characters, std::size_t start) {
    if (start >= characters.size() || !is_upper_case_letter(characters[start])) return 0;
    std::size_t end = start + 1;
    while (end < characters.size() && is_lower_case_letter(characters[end])) ++end;
    const std::size_t length = end - start;
    return length >= kMinimumWordLength ? length : 0;
}

}  // namespace

std::size_t match_name_length(std::u32string_view characters) {
    if (characters.size() < 2) return 0;
    std::size_t end = capitalised_word_length(characters, 0);
    if (end == 0) return 0;
    for (int words = 1; words < kMaximumWords; ++words) {
        // Only a single space or tab joins words; two spaces, a line break or
        // any other white space ends the name.
        if (end >= characters.size() || (characters[end] != U' ' && characters[end] != U'\t')) break;
        const std::size_t next_word = capitalised_word_length(characters, end + 1);
        if (next_word == 0) break;
        end += 1 + next_word;
    }
    return end;
}

std::optional<NameMatch> try_match_name(std::u32string_view characters) {
    const std::size_t length = match_name_length(characters);
    if (length == 0) return std::nullopt;
    return NameMatch{encode_utf8(characters.substr(0, length)), length};
}

}  // namespace pelmora::extractor
