// Character classes of the extractor and the perspective detector, by Unicode
// property (never by locale), with an ASCII fast path: nearly every character
// of a Latin-script manuscript is decided without a table lookup.
#pragma once

namespace pelmora::extractor {

bool is_upper_case_letter(char32_t c);  // Uppercase
bool is_lower_case_letter(char32_t c);  // Lowercase
bool is_letter(char32_t c);             // Alphabetic
bool is_white_space(char32_t c);        // White_Space

}  // namespace pelmora::extractor
