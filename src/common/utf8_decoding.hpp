// Stepping through UTF-8 one code point at a time with size_t offsets, so
// texts past 2 GiB step as safely as short ones (ICU's macros take 32-bit
// offsets). Ill-formed input is stepped over the way ICU does it: one
// maximal ill-formed subpart at a time, each standing for one U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelmora {

// The code point of a sequence that starts with a byte of 0x80 or more;
// next_code_point's slow path.
int32_t next_multibyte_code_point(std::string_view text, std::size_t& offset);

// The code point that starts at `offset` (which must be before the end),
// and `offset` moved past it; a negative value for an ill-formed sequence.
// Inline for ASCII, which is most of the bytes of most manuscripts.
inline int32_t next_code_point(std::string_view text, std::size_t& offset) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
        ++offset;
        return byte;
    }
    return next_multibyte_code_point(text, offset);
}

// The code point that ends at `offset` (which must be after `begin`), and
// `offset` moved back to its start; a negative value for an ill-formed one.
int32_t previous_code_point(std::string_view text, std::size_t begin, std::size_t& offset);

// Whether byte `offset` starts a code point, or is the end: the byte there is
// no continuation byte (10xxxxxx). Cutting text only at such offsets never
// splits a character.
inline bool is_code_point_boundary(std::string_view text, std::size_t offset) {
    return offset >= text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

// The nearest boundary at or before `offset`; an offset at or past the end
// is returned as it is.
inline std::size_t code_point_boundary_at_or_before(std::string_view text, std::size_t offset) {
    while (offset > 0 && !is_code_point_boundary(text, offset)) --offset;
    return offset;
}

// The nearest boundary at or after `offset`.
inline std::size_t code_point_boundary_at_or_after(std::string_view text, std::size_t offset) {
    while (!is_code_point_boundary(text, offset)) ++offset;
    return offset;
}

// How many code points `text` holds, an ill-formed subpart counting as one.
inline std::size_t code_point_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) next_code_point(text, offset);
    return count;
}

// The longest beginning of `text` that holds at most `count` code points.
inline std::string_view first_code_points(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t seen = 0; seen < count && offset < text.size(); ++seen) {
        offset = code_point_boundary_at_or_after(text, offset + 1);
    }
    return text.substr(0, offset);
}

}  // namespace pelmora
