#include "service/lossy_utf8.hpp"

#include <unicode/utf8.h>

namespace pelmora {

std::string to_lossy_utf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    std::string out;
    out.reserve(bytes.size());
    int32_t offset = 0;
    while (offset < length) {
        int32_t start = offset;
        UChar32 code_point;
        // U8_NEXT stops after the maximal invalid subpart, so each bad
        // sequence gives exactly one replacement character.
        U8_NEXT(data, offset, length, code_point);
        if (code_point < 0) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(bytes.substr(static_cast<size_t>(start), static_cast<size_t>(offset - start)));
        }
    }
    return out;
}

}  // namespace pelmora
