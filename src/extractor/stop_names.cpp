// Stop-name tests, in order: a stop word anywhere in the name; a name made
// only of function words and titles; then, for a name without a space, the
// adverb and verb endings of the lower-cased name. Weekdays and months are
// noted on the way.
#include "extractor/stop_names.hpp"

#include <array>

#include "common/ascii_case.hpp"
#include "common/unicode_text.hpp"
#include "common/words.hpp"

namespace pelmora::extractor {
namespace {

bool in_set_or_plural(const WordSet& set, std::string_view lowered) {
    if (set.contains(lowered)) return true;
    return lowered.ends_with('s') && set.contains(lowered.substr(0, lowered.size() - 1));
}

enum class WordKind { kName, kStop, kCalendar };

// A weekday or a month names a person as often as a day in some novels
// ("Sunday", "May"): it is counted, and the whole text decides. Its plural
// ("Sundays") is never a name; right after a title it is a name like any
// other ("President Sunday").
WordKind kind_of_word(std::string_view word, bool after_title, const LanguageTables& tables) {
    const std::string lowered = to_ascii_lower(word);
    if (in_set_or_plural(tables.stop_words, lowered)) return WordKind::kStop;
    if (after_title) return WordKind::kName;
    if (tables.calendar_words.contains(lowered)) return WordKind::kCalendar;
    return in_set_or_plural(tables.calendar_words, lowered) ? WordKind::kStop : WordKind::kName;
}

// Spanish and French adverbs ("-mente", "-ment") and Spanish future forms
// ("tendré", "podré", "querré") are capitalised at the start of a sentence
// often enough to look like names.
bool has_non_name_ending(std::string_view lowered) {
    if (lowered.size() >= 5 && lowered.ends_with("mente")) return true;
    if (lowered.size() < 4) return false;
    constexpr std::array<std::string_view, 4> kEndings = {"ment", "dré", "bré", "rré"};
    const std::string_view last_four = lowered.substr(lowered.size() - 4);
    for (std::string_view ending : kEndings) {
        if (last_four == ending) return true;
    }
    return false;
}

// A word that can carry a name: neither a title, a form of address nor a
// function word, or a function word right after a title ("Who" in "Doctor
// Who").
bool has_name_word(const std::vector<std::string_view>& words, const LanguageTables& tables) {
    bool after_title = false;
    for (std::string_view word : words) {
        const bool title = is_name_title(word, tables);
        const bool address = tables.forms_of_address.contains(word);
        if (!title && !address && (after_title || !is_function_word(word, tables))) return true;
        after_title = title;
    }
    return false;
}

}  // namespace

StopNameCheck check_stop_name(std::string_view name, const LanguageTables& tables) {
    const std::vector<std::string_view> words = split_words(name);
    StopNameCheck check;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const bool after_title = index > 0 && is_name_title(words[index - 1], tables);
        const WordKind kind = kind_of_word(words[index], after_title, tables);
        if (kind == WordKind::kStop) return {true, false};
        if (kind == WordKind::kCalendar) check.holds_calendar_word = true;
    }
    // "She", "Mrs", "And Mrs", "Sahib": no name at all. A title, form of
    // address or function word beside a name leaves it a name ("Captain
    // Morstan", "Doctor Who").
    if (!has_name_word(words, tables)) return {true, false};
    // A name of several words joined by spaces is a full name ("Pierre Clément");
    // a tab-joined one is tested as a single word, like the matcher's output.
    if (name.find(' ') != std::string_view::npos) return check;
    if (has_non_name_ending(to_lower_unicode(name))) return {true, false};
    return check;
}

bool is_stop_name(std::string_view name, const LanguageTables& tables) { return check_stop_name(name, tables).stop; }

}  // namespace pelmora::extractor
