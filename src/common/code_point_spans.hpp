// UTF-8 text read one code point at a time, forwards or backwards, in place,
// with the byte range each one takes: the extractor's passes need no decoded
// copy of a scene, however long it is. An ill-formed sequence reads as one
// U+FFFD, which is neither a letter nor white space.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/utf8_decoding.hpp"

namespace pelmora {

struct CodePointSpan {
    char32_t code_point = 0;
    std::size_t begin = 0;  // byte offsets in the text
    std::size_t end = 0;
};

inline char32_t or_replacement(int32_t code_point) {
    return code_point < 0 ? U'\uFFFD' : static_cast<char32_t>(code_point);
}

// The code point that starts at `offset`, which must be before the end.
inline CodePointSpan code_point_at(std::string_view text, std::size_t offset) {
    CodePointSpan span;
    span.begin = offset;
    span.code_point = or_replacement(next_code_point(text, offset));
    span.end = offset;
    return span;
}

// The code point that ends at `offset`, which must be after the start.
inline CodePointSpan code_point_before(std::string_view text, std::size_t offset) {
    CodePointSpan span;
    span.end = offset;
    span.code_point = or_replacement(previous_code_point(text, 0, offset));
    span.begin = offset;
    return span;
}

}  // namespace pelmora
