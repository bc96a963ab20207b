// The number of words in a scene: maximal runs of characters that are not
// Unicode white space.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelmora::scrivener {

uint32_t count_words(std::string_view text);

}  // namespace pelmora::scrivener
