// A scene's UTF-8 read one character at a time, forwards or backwards, in
// place: the passes need no decoded copy of a scene, however long it is. An
// ill-formed sequence reads as one U+FFFD, which is neither a letter nor
// white space.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/utf8_decoding.hpp"

namespace pelmora::extractor {

struct CharacterSpan {
    char32_t character = 0;
    std::size_t begin = 0;  // byte offsets in the text
    std::size_t end = 0;
};

inline char32_t as_character(int32_t code_point) {
    return code_point < 0 ? U'\uFFFD' : static_cast<char32_t>(code_point);
}

// The character that starts at `offset`, which must be before the end.
inline CharacterSpan character_at(std::string_view text, std::size_t offset) {
    CharacterSpan span;
    span.begin = offset;
    span.character = as_character(next_code_point(text, offset));
    span.end = offset;
    return span;
}

// The character that ends at `offset`, which must be after the start.
inline CharacterSpan character_before(std::string_view text, std::size_t offset) {
    CharacterSpan span;
    span.end = offset;
    span.character = as_character(previous_code_point(text, 0, offset));
    span.begin = offset;
    return span;
}

}  // namespace pelmora::extractor
