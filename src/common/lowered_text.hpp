// A text lower-cased with the full Unicode mapping, remembering where it
// changed length, so a match found in the lower-cased text can be mapped back
// onto the original (lower-casing may change byte lengths: "İ" becomes "i̇").
// Beside the lower-cased text it keeps only those few stretches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {

struct LoweredText {
    // One character whose lower-case form has another length than itself.
    struct Stretch {
        size_t lowered_begin = 0;
        size_t lowered_end = 0;
        size_t source_begin = 0;
        size_t source_end = 0;
    };

    std::string text;
    // In text order. Every byte outside them maps to one byte of the
    // original, shifted by the length changes before it.
    std::vector<Stretch> stretches;
};

// Ill-formed UTF-8 is kept as it is, byte for byte.
LoweredText lower_with_offsets(std::string_view original);

// The original byte range covering lowered[begin, end). A match that starts or
// ends inside the lower-case form of one character covers that whole character.
std::pair<size_t, size_t> map_to_source(const LoweredText& lowered, size_t begin, size_t end);

}  // namespace pelmora
