// A text lower-cased with the full Unicode mapping, remembering where each
// lower-cased byte came from, so a match found in the lower-cased text can be
// mapped back onto the original (lower-casing may change byte lengths).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

struct LoweredText {
    std::string text;
    // For every byte of `text`, and one past its end: the original byte range
    // of the character it belongs to.
    std::vector<size_t> source_begin;
    std::vector<size_t> source_end;
};

LoweredText lower_with_offsets(std::string_view original);

// The original byte range covering lowered[begin, end). A match that starts or
// ends inside the lower-case form of one character covers that whole character.
inline std::pair<size_t, size_t> map_to_source(const LoweredText& lowered, size_t begin, size_t end) {
    size_t source_begin = lowered.source_begin[begin];
    size_t source_end = end == 0 ? source_begin : lowered.source_end[end - 1];
    return {source_begin, source_end};
}

}  // namespace pelmora
