// ASCII needs no case tables; anything else goes through the full mapping,
// which may change the length in bytes ("İ" becomes "i̇").
#include "extractor/lower_case.hpp"

#include "common/ascii_case.hpp"
#include "common/unicode_text.hpp"

namespace pelmora::extractor {

std::string lower_case(std::string_view text) {
    std::string lowered(text);
    for (char& byte : lowered) {
        if (static_cast<unsigned char>(byte) >= 0x80) return to_lower_unicode(text);
        byte = to_ascii_lower(byte);
    }
    return lowered;
}

}  // namespace pelmora::extractor
