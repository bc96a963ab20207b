// Replacement of ill-formed UTF-8, with ICU deciding where a bad sequence ends.
#include "common/lossy_utf8.hpp"

#include "common/utf8_decoding.hpp"

namespace pelmora {

std::string to_lossy_utf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t offset = 0; offset < bytes.size();) {
        const std::size_t start = offset;
        if (next_code_point(bytes, offset) < 0) {
            text.append(kReplacement);
        } else {
            text.append(bytes.substr(start, offset - start));
        }
    }
    return text;
}

}  // namespace pelmora
