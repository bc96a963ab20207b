// Replacing ill-formed UTF-8 sequences, one U+FFFD for each.
#include "parser/scrivener/lossy_utf8.hpp"

#include <unicode/utf8.h>

namespace pelmora::scrivener {

// Copies well-formed characters unchanged and puts U+FFFD for the rest, as U8_NEXT moves the
// offset past one character or one ill-formed sequence at a time. The bytes 61 FF 62 become "a",
// U+FFFD, "b", five bytes in all.
std::string to_lossy_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t offset = 0; offset < length;) {
        const int32_t start = offset;
        UChar32 code_point;
        U8_NEXT(data, offset, length, code_point);
        if (code_point < 0) {
            text += "\xEF\xBF\xBD";
        } else {
            text.append(bytes.substr(static_cast<size_t>(start), static_cast<size_t>(offset - start)));
        }
    }
    return text;
}

}  // namespace pelmora::scrivener
