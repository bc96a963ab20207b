// Walks forward word by word, at most a dozen words: far enough for a short
// clause, near enough that the pronoun still refers to the name.
#include "extractor/pronoun_after.hpp"

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"

namespace pelmora::extractor {
namespace {

// Finds the first listed pronoun after a name by cutting the text into whole words, and gives up
// with kNone at a mark that ends_the_search knows, at a capitalised word or at the word limit.
constexpr int kWordsSearched = 12;

// Commas are not among these marks, so "Tom stopped, and he" still reaches "he".
bool ends_the_search(char32_t code_point) {
    switch (code_point) {
        case U'.': case U'!': case U'?': case U';': case U'"': case U'\n':
        case U'\u201C': case U'\u201D': case U'\u00AB': case U'\u00BB':
            return true;
        default:
            return false;
    }
}

}  // namespace

PersonSex pronoun_after(std::string_view text, std::size_t name_end, const LanguageTables& tables) {
    std::size_t position = name_end;
    // Only words count towards the limit, not spaces or commas: a pronoun that is the twelfth word
    // is found, the thirteenth is not read.
    for (int words = 0; position < text.size() && words < kWordsSearched;) {
        const CodePointSpan span = code_point_at(text, position);
        if (ends_the_search(span.code_point)) return PersonSex::kNone;
        if (!is_letter(span.code_point)) {
            position = span.end;
            continue;
        }
        std::size_t word_end = span.end;
        while (word_end < text.size()) {
            const CodePointSpan next = code_point_at(text, word_end);
            if (!is_letter(next.code_point)) break;
            word_end = next.end;
        }
        const std::string_view word = text.substr(position, word_end - position);
        ++words;
        if (is_upper_case_letter(span.code_point)) {
            // English capitalises "I" everywhere, so it is passed over as an ordinary word; a
            // capitalised "He" ends the search.
            if (word != "I") return PersonSex::kNone;  // another name
        } else if (tables.male_pronouns.contains(word)) {
            return PersonSex::kMale;
        } else if (tables.female_pronouns.contains(word)) {
            return PersonSex::kFemale;
        }
        position = word_end;
    }
    return PersonSex::kNone;
}

}  // namespace pelmora::extractor
