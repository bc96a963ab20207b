// Backward walks from a name: over white space to the last visible character,
// over letters to the start of a word. Each stops at the first code point
// that does not belong, so a name costs the few characters before it.
#include "extractor/name_context.hpp"

#include "common/code_point_classes.hpp"
#include "extractor/lower_case.hpp"

namespace pelmora::extractor {
namespace {

// The last code point before byte `offset` that is not white space.
std::optional<CodePointSpan> previous_visible_code_point(std::string_view text, std::size_t offset) {
    const std::size_t visible_end = run_start(text, offset, is_white_space);
    if (visible_end == 0) return std::nullopt;
    return code_point_before(text, visible_end);
}

// The start of the lower-case word that ends right before byte `end`, after
// which one space follows; `end` itself when there is none.
std::size_t lower_case_word_before(std::string_view text, std::size_t end) {
    if (end < 2 || text[end - 1] != ' ') return end;
    const std::size_t begin = run_start(text, end - 1, is_lower_case_letter);
    if (begin == end - 1) return end;
    if (begin > 0 && is_letter(code_point_before(text, begin).code_point)) return end;
    return begin;
}

// Between a determiner and the name it makes a noun of stand adjectives, not
// prepositions or other function words: "a note from Elsie" is no noun
// phrase, and "my brother Jem" names a person.
bool may_stand_between(const std::string& lowered_word, const LanguageTables& tables) {
    if (tables.place_prepositions.contains(lowered_word) || tables.name_links.contains(lowered_word)) return false;
    if (tables.person_nouns.contains(lowered_word)) return false;
    if (tables.name_articles.contains(lowered_word)) return false;
    std::string capitalised = lowered_word;
    if (!capitalised.empty() && capitalised[0] >= 'a' && capitalised[0] <= 'z') capitalised[0] -= 'a' - 'A';
    return !tables.function_words.contains(capitalised);
}

}  // namespace

std::size_t run_start(std::string_view text, std::size_t end, bool (*in_run)(int32_t)) {
    while (end > 0) {
        const CodePointSpan span = code_point_before(text, end);
        if (!in_run(static_cast<int32_t>(span.code_point))) break;
        end = span.begin;
    }
    return end;
}

NameContext context_before(std::string_view text, std::size_t offset, const LanguageTables& tables) {
    NameContext context{previous_visible_code_point(text, offset), {}, 0};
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
    context.word_begin = begin;
    return context;
}

bool follows_a_place_noun(std::string_view text, const NameContext& context, const LanguageTables& tables) {
    if (context.lowered_word.empty() || !tables.place_links.contains(context.lowered_word)) return false;
    const auto before = previous_visible_code_point(text, context.word_begin);
    if (!before || !is_lower_case_letter(before->code_point)) return false;
    const std::size_t word_begin = run_start(text, before->end, is_letter);
    return tables.place_nouns_before_a_link.contains(text.substr(word_begin, before->end - word_begin));
}

bool follows_a_quotation(std::string_view text, std::size_t offset) {
    auto previous = previous_visible_code_point(text, offset);
    // A comma may stand after the quotation („Nein“, sagte…).
    for (int marks = 0; previous && marks < 2; ++marks) {
        switch (previous->code_point) {
            // Closing marks ("…" said, “…” said, „…“ sagte, «…» dit) and
            // the dash that ends a line of dialogue (—No —dijo).
            case U'"': case U'\'': case U'\u201D': case U'\u2019': case U'\u201C': case U'\u00BB': case U'\u2014':
                return true;
            case U',':
                previous = previous_visible_code_point(text, previous->begin);
                break;
            default:
                return false;
        }
    }
    return false;
}

bool ends_a_longer_name(std::string_view text, const NameContext& context, const LanguageTables& tables) {
    if (context.lowered_word.empty() || !tables.name_links.contains(context.lowered_word)) return false;
    const auto before = previous_visible_code_point(text, context.word_begin);
    if (!before || before->end != context.word_begin - 1 || !is_letter(before->code_point)) return false;
    const std::size_t word_begin = run_start(text, before->end, is_letter);
    return is_upper_case_letter(code_point_at(text, word_begin).code_point);
}

bool determiner_further_back(std::string_view text, std::size_t name_begin, const LanguageTables& tables) {
    std::size_t end = name_begin;
    for (int words_between = 0; words_between <= 2; ++words_between) {
        const std::size_t begin = lower_case_word_before(text, end);
        if (begin == end) return false;
        const std::string word = lower_case(text.substr(begin, end - 1 - begin));
        if (words_between > 0 && tables.determiners.contains(word)) return true;
        if (!may_stand_between(word, tables)) return false;
        end = begin;
    }
    return false;
}

}  // namespace pelmora::extractor
