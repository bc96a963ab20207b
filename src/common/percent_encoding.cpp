#include "common/percent_encoding.hpp"

namespace pelmora {

std::string decode_percent_escapes(std::string_view text, PlusSign plus) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (c == '%' && index + 2 < text.size()) {
            const int high = hex_digit_value(text[index + 1]);
            const int low = hex_digit_value(text[index + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                index += 2;
                continue;
            }
        }
        decoded.push_back(c == '+' && plus == PlusSign::Space ? ' ' : c);
    }
    return decoded;
}

}  // namespace pelmora
