// Decides whether a matched name must not be counted: it holds a stop word
// (a weekday, a month, a heading word, …), it is made only of function words
// and titles ("She", "Mrs"), or, as one word, it looks like an adverb or a
// future-tense verb ("Finalmente", "Seulement", "Tendré").
#pragma once

#include <string_view>

#include "extractor/language_tables.hpp"

namespace pelmora::extractor {

bool is_stop_name(std::string_view name, const LanguageTables& tables);

}  // namespace pelmora::extractor
