// Every character position is tried as the start of a name; a match moves the
// scan past the whole name, so no name is ever found inside another.
#include "extractor/mention_pass.hpp"

#include <algorithm>
#include <optional>

#include "extractor/character_classes.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/stop_names.hpp"
#include "extractor/word_tables.hpp"

namespace pelmora::extractor {
namespace {

// What may stand directly before a counted name (white space aside): text
// running on in lower case, or punctuation that opens a clause, a quotation or
// a parenthesis. Sentence ends, closing quotes, digits and letters without
// case all leave the name uncounted.
bool opens_a_name(char32_t previous) {
    if (is_lower_case_letter(previous)) return true;
    switch (previous) {
        case U'"': case U'(': case U',': case U'-': case U':': case U';': case U'[':
        case U'\u201C': case U'\u201E': case U'\u00AB':
            return true;
        default:
            return false;
    }
}

// The longest entry of NAME_ARTICLES, in characters. Lower-casing never turns
// a character into nothing, so a longer word before a name cannot be an
// article and the backwards walk can stop there.
std::size_t longest_article_length() {
    static const std::size_t length = [] {
        std::size_t longest = 0;
        for (std::string_view entry : NAME_ARTICLES) {
            longest = std::max(longest, decode_text(entry).characters.size());
        }
        return longest;
    }();
    return length;
}

bool is_name_article(std::string_view lowered_word) {
    return std::find(NAME_ARTICLES.begin(), NAME_ARTICLES.end(), lowered_word) != NAME_ARTICLES.end();
}

// Index of the last character before `position` that is not white space.
std::optional<std::size_t> previous_visible_character(const std::u32string& characters, std::size_t position) {
    while (position > 0) {
        --position;
        if (!is_white_space(characters[position])) return position;
    }
    return std::nullopt;
}

// True when the run of letters ending at `last` (inclusive) is an article or
// a preposition such as "the", "der" or "nella".
bool follows_article(std::string_view text, const DecodedText& decoded, std::size_t last) {
    const std::size_t limit = longest_article_length();
    std::size_t begin = last + 1;
    while (begin > 0 && is_letter(decoded.characters[begin - 1])) {
        --begin;
        if (last + 1 - begin > limit) return false;
    }
    if (begin == last + 1) return false;  // punctuation directly before the name
    const std::size_t byte_begin = decoded.byte_offsets[begin];
    const std::string_view word = text.substr(byte_begin, decoded.byte_offsets[last + 1] - byte_begin);
    return is_name_article(lower_case(word));
}

}  // namespace

void count_mentions(std::string_view text, const DecodedText& decoded, SceneTally& tally) {
    const std::u32string_view characters = decoded.characters;
    std::size_t position = 0;
    while (position < characters.size()) {
        const std::size_t length = match_name_length(characters.substr(position));
        if (length == 0) {
            ++position;
            continue;
        }
        const std::size_t name_begin = decoded.byte_offsets[position];
        const std::string_view name = text.substr(name_begin, decoded.byte_offsets[position + length] - name_begin);
        const std::size_t name_position = position;
        position += length;

        if (is_stop_name(name)) continue;
        const auto previous = previous_visible_character(decoded.characters, name_position);
        if (!previous) continue;  // the name opens the scene
        if (!opens_a_name(characters[*previous])) continue;
        if (follows_article(text, decoded, *previous)) continue;
        ++tally[name].mentions;
    }
}

}  // namespace pelmora::extractor
