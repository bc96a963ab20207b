// Decides whether a matched name must not be counted: it holds a stop word
// (a heading word, a deity, the plural of a weekday, …), it is made only of
// function words and titles ("She", "Mrs"), or, as one word, it looks like an
// adverb or a future-tense verb ("Finalmente", "Seulement", "Tendré").
#pragma once

#include <string_view>

#include "extractor/language_tables.hpp"

namespace pelmora::extractor {

bool is_stop_name(std::string_view name, const LanguageTables& tables);

struct StopNameCheck {
    bool stop = false;
    // Not a stop name, but it holds a weekday or a month that no title
    // precedes ("Sunday", "May Welland"): only the whole text shows whether
    // it names a person.
    bool holds_calendar_word = false;
};
StopNameCheck check_stop_name(std::string_view name, const LanguageTables& tables);

}  // namespace pelmora::extractor
