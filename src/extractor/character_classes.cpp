// Property lookups backed by ICU, short-circuited for ASCII.
#include "extractor/character_classes.hpp"

#include <unicode/uchar.h>

namespace pelmora::extractor {

// Each test is a range comparison below U+0080 and an ICU property query from there on, with no
// state kept between calls.
bool is_upper_case_letter(char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

bool is_lower_case_letter(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z';
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}

bool is_letter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    // Ideographs are Alphabetic without being Uppercase or Lowercase, so "说" passes here and fails
    // both case tests.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_white_space(char32_t c) {
    // Tab to carriage return takes in line feed, vertical tab and form feed.
    if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r');
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

}  // namespace pelmora::extractor
