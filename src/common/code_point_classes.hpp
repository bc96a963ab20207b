// Classes of Unicode code points by property (never by locale), with an
// ASCII fast path: nearly every code point of a Latin-script manuscript is
// decided without a table lookup. A negative value (an ill-formed sequence,
// as the UTF-8 steppers give it) belongs to none of them.
#pragma once

#include <cstdint>

namespace pelmora {

bool is_upper_case_letter(int32_t code_point);  // Uppercase
bool is_lower_case_letter(int32_t code_point);  // Lowercase
bool is_letter(int32_t code_point);             // Alphabetic
bool is_white_space(int32_t code_point);        // White_Space

}  // namespace pelmora
