// Deflate64 ("enhanced deflate", ZIP method 9): Deflate with a 64 KiB window,
// two more distance codes and a length code that reaches 65538 bytes. No
// Debian library decodes it, so this is our own small decoder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::parser::docx {

// Decodes a whole raw Deflate64 stream that must expand to exactly
// `expected_size` bytes; fails on damaged data and stops as soon as the
// output would pass that size.
Expected<std::string> inflate64(std::string_view compressed, uint64_t expected_size);

}  // namespace pelmora::parser::docx
