// Every character position is tried as the start of a name; a match moves the
// scan past the whole name, so no name is ever found inside another. Function
// words that open a match are dropped and the rest counted as a name after
// lower-case text ("And Emma"); a name that opens with a title is counted
// wherever the sentence stands ("Mr. Knightley" after a full stop).
#include "extractor/mention_pass.hpp"

#include <algorithm>
#include <optional>

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/name_opening.hpp"
#include "extractor/name_titles.hpp"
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
            std::size_t characters = 0;
            for (std::size_t offset = 0; offset < entry.size(); offset = code_point_at(entry, offset).end) ++characters;
            longest = std::max(longest, characters);
        }
        return longest;
    }();
    return length;
}

// The last code point before byte `offset` that is not white space.
std::optional<CodePointSpan> previous_visible_code_point(std::string_view text, std::size_t offset) {
    while (offset > 0) {
        const CodePointSpan span = code_point_before(text, offset);
        if (!is_white_space(span.code_point)) return span;
        offset = span.begin;
    }
    return std::nullopt;
}

// True when the run of letters ending with `last` is an article or a
// preposition such as "the", "der" or "nella".
bool follows_article(std::string_view text, const CodePointSpan& last) {
    const std::size_t limit = longest_article_length();
    std::size_t begin = last.end;
    std::size_t letters = 0;
    while (begin > 0) {
        const CodePointSpan span = code_point_before(text, begin);
        if (!is_letter(span.code_point)) break;
        begin = span.begin;
        if (++letters > limit) return false;
    }
    if (letters == 0) return false;  // punctuation directly before the name
    return is_name_article(lower_case(text.substr(begin, last.end - begin)));
}

// "Mr. Knightley", "Captain Morstan": a title before a name marks a person.
bool opens_with_title(std::string_view name) {
    const std::size_t first_word_end = name.find_first_of(" \t");
    return first_word_end != std::string_view::npos && is_name_title(name.substr(0, first_word_end));
}

// Whether a name that no function word opens counts where it stands.
bool counts_where_it_stands(std::string_view text, std::size_t name_position, std::string_view name) {
    const auto previous = previous_visible_code_point(text, name_position);
    if (!previous) return opens_with_title(name);  // the name opens the scene
    if (!opens_a_name(previous->code_point) && !opens_with_title(name)) return false;
    return !follows_article(text, *previous);
}

// Whether the name after dropped function words counts: anywhere, unless an
// article stands before it ("The Thames") or before the whole match ("the
// Good Hope").
bool counts_after_function_words(std::string_view text, std::size_t match_position, const NameOpening& opening) {
    if (opening.after_article) return false;
    const auto previous = previous_visible_code_point(text, match_position);
    return !previous || !follows_article(text, *previous);
}

}  // namespace

void count_mentions(std::string_view text, SceneTally& tally) {
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t length = match_name_length(text, position);
        if (length == 0) {
            position = code_point_at(text, position).end;
            continue;
        }
        const std::size_t match_position = position;
        const NameOpening opening = open_name(text, match_position);
        if (opening.after_function_word) length = match_name_length(text, opening.name_offset);
        const std::string_view name = text.substr(opening.name_offset, length);
        position = opening.name_offset + length;

        if (is_stop_name(name)) continue;
        if (opening.after_function_word ? !counts_after_function_words(text, match_position, opening)
                                        : !counts_where_it_stands(text, match_position, name)) {
            continue;
        }
        ++tally[name].mentions;
    }
}

}  // namespace pelmora::extractor
