// First-person pronouns are counted in the lower-cased narration as whole
// words: a pattern's leading or trailing space or punctuation bounds it, and
// a pattern that opens with a letter counts only where no letter stands
// before it ("sich", "gleich" and "-lich" hold no "ich", "proprio" no "io",
// "suyo" and "mayo" no "yo"). Object pronouns ("me") count a third, since
// they also occur in third-person narration. What characters say is left
// out: in a third-person novel their "I" would outnumber the narrator's.
#include "extractor/narrative_perspective.hpp"

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"
#include "common/utf8_decoding.hpp"
#include "common/words.hpp"
#include "extractor/language_words.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/quoted_speech.hpp"

namespace pelmora::extractor {
namespace {

constexpr std::size_t kSampleBytes = 40'000;
constexpr std::size_t kMinimumWords = 300;
constexpr std::size_t kFirstPersonPerThousandWords = 9;
// A sample with less narration than this share of its words is a letter or a
// story told inside quotation marks: its teller's pronouns are quoted, so
// the whole sample is read.
constexpr std::size_t kLeastNarrationPercent = 10;

// The longest beginning of at most `limit` bytes that ends on a character
// boundary: a character spanning the limit is left out whole.
std::string_view cut_on_character_boundary(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    return text.substr(0, code_point_boundary_at_or_before(text, limit));
}

// Whole-word occurrences that never overlap: after a match the scan resumes
// at its end.
std::size_t count_occurrences(std::string_view text, std::string_view pattern) {
    const bool opens_with_letter = is_letter(code_point_at(pattern, 0).code_point);
    std::size_t count = 0;
    for (std::size_t found = text.find(pattern); found != std::string_view::npos;) {
        if (opens_with_letter && found > 0 && is_letter(code_point_before(text, found).code_point)) {
            found = text.find(pattern, found + 1);
            continue;
        }
        ++count;
        found = text.find(pattern, found + pattern.size());
    }
    return count;
}

}  // namespace

std::optional<std::string> detect_narrative_perspective(std::string_view full_text,
                                                        const std::optional<std::string>& language_code) {
    const std::string_view sample = cut_on_character_boundary(full_text, kSampleBytes);
    const std::size_t words = count_words(sample);
    if (words < kMinimumWords) return std::nullopt;
    if (!language_code) return std::nullopt;
    const LanguageWordLists* language = words_of_language(*language_code);
    if (!language || language->first_person.empty()) return std::nullopt;

    std::string narration = without_quoted_speech(sample);
    std::size_t narration_words = count_words(narration);
    if (narration_words * 100 < words * kLeastNarrationPercent) {
        narration = sample;
        narration_words = words;
    }

    const std::string lowered = extractor::lower_case(narration);
    std::size_t count = 0;
    for (const PronounPatterns& set : language->first_person) {
        std::size_t set_count = 0;
        for (std::string_view pattern : set.patterns) set_count += count_occurrences(lowered, pattern);
        count += set_count / set.divisor;
    }
    if (count * 1000 / narration_words >= kFirstPersonPerThousandWords) return "first_person";
    return "third_person";
}

}  // namespace pelmora::extractor
