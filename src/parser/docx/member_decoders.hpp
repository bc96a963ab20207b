// Decoders for the ZIP methods that libzip leaves to us: LZMA (14), XZ (95)
// and Zstandard (93). Each takes the member's raw bytes and its declared
// uncompressed size, and stops as soon as the output would pass that size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::parser::docx {

Expected<std::string> decode_zip_lzma(std::string_view raw, uint64_t expected_size);
Expected<std::string> decode_xz(std::string_view raw, uint64_t expected_size);
Expected<std::string> decode_zstd(std::string_view raw, uint64_t expected_size);

}  // namespace pelmora::parser::docx
