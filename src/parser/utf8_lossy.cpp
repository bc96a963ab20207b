// Replacement of ill-formed UTF-8, with ICU deciding where a bad sequence ends.
#include "parser/utf8_lossy.hpp"

#include <unicode/utf8.h>

#include <cstdint>

namespace pelmora::parser {

std::string replace_invalid_utf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    int32_t offset = 0;
    while (offset < length) {
        const int32_t start = offset;
        UChar32 code_point;
        // U8_NEXT skips exactly one maximal ill-formed subpart on failure.
        U8_NEXT(data, offset, length, code_point);
        if (code_point < 0) {
            out.append(kReplacement);
        } else {
            out.append(bytes.substr(static_cast<size_t>(start), static_cast<size_t>(offset - start)));
        }
    }
    return out;
}

}  // namespace pelmora::parser
