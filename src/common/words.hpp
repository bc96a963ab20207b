// Words as every part of the core counts and splits them: maximal runs of
// characters that are not Unicode White_Space. Ill-formed UTF-8 bytes count
// as word characters.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pelmora {

// The words of `text`, in order, as views into it.
std::vector<std::string_view> split_words(std::string_view text);

// The number of words, without building them. The count saturates at the
// largest 32-bit value (the width a scene's count is stored in) rather than
// wrapping.
uint32_t count_words(std::string_view text);

}  // namespace pelmora
