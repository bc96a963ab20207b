// Detects the language of a manuscript among the ten that Pelmora supports:
// en, es, fr, de, pt, it, ru, zh, ja, ko.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora::extractor {

// The lower-case ISO 639-1 code of the language of the first 2000 characters
// of `full_text`, or nothing when the text is empty, only white space, or in
// none of the ten languages. Never fails; the result depends only on the text.
std::optional<std::string> detect_language(std::string_view full_text);

}  // namespace pelmora::extractor
