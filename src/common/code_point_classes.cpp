// Property lookups backed by ICU, short-circuited for ASCII.
#include "common/code_point_classes.hpp"

#include <unicode/uchar.h>

namespace pelmora {

bool is_upper_case_letter(int32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return u_hasBinaryProperty(c, UCHAR_UPPERCASE);
}

bool is_lower_case_letter(int32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z';
    return u_hasBinaryProperty(c, UCHAR_LOWERCASE);
}

bool is_letter(int32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return u_hasBinaryProperty(c, UCHAR_ALPHABETIC);
}

bool is_white_space(int32_t c) {
    // White_Space in ASCII: tab, line feed, vertical tab, form feed, carriage return, space.
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

}  // namespace pelmora
