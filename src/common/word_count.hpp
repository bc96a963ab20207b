// Counting words: maximal runs of characters that are not Unicode White_Space.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelmora {

// Ill-formed UTF-8 bytes count as word characters. The count saturates at
// the largest 32-bit value (the width a scene's count is stored in) rather
// than wrapping.
uint32_t count_words(std::string_view text);

}  // namespace pelmora
