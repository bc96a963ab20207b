// A text decoded once into its characters, with the byte offset at which each
// one begins, so that scans can step by character and still cut the original
// bytes without decoding again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::extractor {

struct DecodedText {
    std::u32string characters;
    // byte_offsets[i] is where characters[i] starts; one extra entry holds the
    // text's length, so the bytes of characters [a, b) are
    // [byte_offsets[a], byte_offsets[b]).
    std::vector<uint32_t> byte_offsets;
};

// Ill-formed UTF-8 is decoded as U+FFFD, one per ill-formed sequence, so any
// byte string can be scanned.
DecodedText decode_text(std::string_view text);

// Encodes characters back into UTF-8.
std::string encode_utf8(std::u32string_view characters);

}  // namespace pelmora::extractor
