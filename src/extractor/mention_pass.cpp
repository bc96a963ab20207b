// Every character position is tried as the start of a name; a match moves the
// scan past the whole name, so no name is ever found inside another. Function
// words that open a match are dropped and the rest counted as a name after
// lower-case text ("And Emma"); a name that opens with a title is counted
// wherever the sentence stands ("Mr. Knightley" after a full stop).
#include "extractor/mention_pass.hpp"

#include <optional>

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/name_opening.hpp"
#include "extractor/stop_names.hpp"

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

// Within a sentence, where a capital marks a name: after lower-case text or
// a comma or semicolon. After an opening quotation mark, a parenthesis, a
// colon or a dash every word may be capitalised.
bool within_a_sentence(char32_t previous) {
    return is_lower_case_letter(previous) || previous == U',' || previous == U';';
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

// What stands before a name: the last visible character and, when that ends
// a word, the word lower-cased. Words longer than any table entry are left
// empty: they can be no article or preposition.
struct NameContext {
    std::optional<CodePointSpan> previous;
    std::string lowered_word;
};

NameContext context_before(std::string_view text, std::size_t offset, const LanguageTables& tables) {
    NameContext context{previous_visible_code_point(text, offset), {}};
    if (!context.previous) return context;
    std::size_t begin = context.previous->end;
    std::size_t letters = 0;
    while (begin > 0) {
        const CodePointSpan span = code_point_before(text, begin);
        if (!is_letter(span.code_point)) break;
        begin = span.begin;
        if (++letters > tables.longest_context_word_characters) return context;
    }
    if (letters > 0) context.lowered_word = lower_case(text.substr(begin, context.previous->end - begin));
    return context;
}

// The start of the lower-case word that ends right before byte `end`, after
// which one space follows; `end` itself when there is none.
std::size_t lower_case_word_before(std::string_view text, std::size_t end) {
    if (end < 2 || text[end - 1] != ' ') return end;
    std::size_t begin = end - 1;
    while (begin > 0) {
        const CodePointSpan span = code_point_before(text, begin);
        if (!is_lower_case_letter(span.code_point)) break;
        begin = span.begin;
    }
    if (begin == end - 1) return end;
    if (begin > 0 && is_letter(code_point_before(text, begin).code_point)) return end;
    return begin;
}

// "the regular Roman", "a handsome Italian", "die alte Zeit": a determiner
// with one or two lower-case words between it and the name, all joined by
// single spaces.
bool determiner_further_back(std::string_view text, std::size_t name_begin, const LanguageTables& tables) {
    std::size_t end = lower_case_word_before(text, name_begin);  // the start of the word right before
    if (end == name_begin) return false;
    for (int words_between = 1; words_between <= 2; ++words_between) {
        const std::size_t begin = lower_case_word_before(text, end);
        if (begin == end) return false;
        if (tables.determiners.contains(lower_case(text.substr(begin, end - 1 - begin)))) return true;
        end = begin;
    }
    return false;
}

// "Mr. Knightley", "Captain Morstan": a title before a name marks a person.
bool opens_with_title(std::string_view name, const LanguageTables& tables) {
    const std::size_t first_word_end = name.find_first_of(" \t");
    return first_word_end != std::string_view::npos && is_name_title(name.substr(0, first_word_end), tables);
}

}  // namespace

void count_mentions(std::string_view text, const LanguageTables& tables, SceneTally& tally) {
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t length = match_name_length(text, position, tables);
        if (length == 0) {
            position = code_point_at(text, position).end;
            continue;
        }
        const std::size_t match_position = position;
        const NameOpening opening = open_name(text, match_position, tables);
        if (opening.after_function_word) length = match_name_length(text, opening.name_offset, tables);
        // "van der Luyden": particles before the name belong to it, though
        // not before a title ("de St. Eustache" is "St. Eustache").
        const bool plain_match =
            !opening.after_function_word && !opens_with_title(text.substr(match_position, length), tables);
        const std::size_t name_begin = plain_match ? particles_before(text, match_position, tables) : opening.name_offset;
        const std::size_t name_end = opening.name_offset + length;
        const std::string_view name = text.substr(name_begin, name_end - name_begin);
        position = name_end;
        if (is_stop_name(name, tables)) continue;

        // The word before the whole match decides; after dropped function
        // words, the last of them stands directly before the name.
        const NameContext context =
            context_before(text, opening.after_function_word ? match_position : name_begin, tables);
        const std::string word_before =
            opening.after_function_word ? lower_case(opening.last_dropped) : context.lowered_word;
        NameCounts evidence;
        evidence.after_determiner =
            tables.determiners.contains(word_before) ||
                    (!opening.after_function_word && determiner_further_back(text, name_begin, tables))
                ? 1
                : 0;
        evidence.after_place_preposition = tables.place_prepositions.contains(word_before) ? 1 : 0;

        const bool titled = !opening.after_function_word && opens_with_title(name, tables);
        bool counted = false;
        if (opening.after_function_word) {
            counted = !opening.after_article && !is_name_article(context.lowered_word, tables);
        } else if (!context.previous) {
            counted = titled;  // the name opens the scene
        } else {
            counted = (opens_a_name(context.previous->code_point) || titled) &&
                      !is_name_article(context.lowered_word, tables);
        }
        if (counted) {
            evidence.mentions = 1;
            const bool informative = titled || opening.after_function_word ||
                                     (context.previous && within_a_sentence(context.previous->code_point));
            evidence.informative = informative ? 1 : 0;
        }
        if (evidence.mentions + evidence.after_determiner + evidence.after_place_preposition == 0) continue;
        evidence.occurrences = 1;
        tally[name].add(evidence);
    }
}

}  // namespace pelmora::extractor
