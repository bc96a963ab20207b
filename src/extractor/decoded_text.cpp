// UTF-8 decoding and encoding with ICU's macros.
#include "extractor/decoded_text.hpp"

#include <unicode/utf8.h>

namespace pelmora::extractor {

// Turns UTF-8 into characters paired with their starting byte offsets, and back again; an
// ill-formed sequence comes back as U+FFFD, so a round trip reproduces only well-formed text.
DecodedText decode_text(std::string_view text) {
    DecodedText decoded;
    // One byte yields at most one character, so neither reservation is ever outgrown.
    decoded.characters.reserve(text.size());
    decoded.byte_offsets.reserve(text.size() + 1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    while (offset < length) {
        decoded.byte_offsets.push_back(static_cast<uint32_t>(offset));
        if (bytes[offset] < 0x80) {
            decoded.characters.push_back(bytes[offset]);
            ++offset;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, offset, length, c);
        decoded.characters.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    decoded.byte_offsets.push_back(static_cast<uint32_t>(length));
    return decoded;
}

std::string encode_utf8(std::u32string_view characters) {
    std::string out;
    out.reserve(characters.size());
    for (char32_t c : characters) {
        uint8_t buffer[U8_MAX_LENGTH];
        int32_t written = 0;
        UBool error = false;
        U8_APPEND(buffer, written, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
        // A surrogate or a value above U+10FFFF has no UTF-8 form and is dropped, so the output
        // can hold fewer characters than the input.
        if (error) continue;
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(written));
    }
    return out;
}

}  // namespace pelmora::extractor
