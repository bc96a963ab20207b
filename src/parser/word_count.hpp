// Counting the words of a scene: maximal runs of characters that are not
// Unicode white space.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelmora::parser {

// Ill-formed UTF-8 bytes count as word characters. The count saturates at
// the largest 32-bit value rather than wrapping.
uint32_t count_words(std::string_view text);

}  // namespace pelmora::parser
