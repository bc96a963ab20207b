#include "common/percent_encoding.hpp"

namespace pelmora {
namespace {

bool is_unreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string percent_encode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char byte : text) {
        if (is_unreserved(byte)) {
            out.push_back(static_cast<char>(byte));
        } else {
            append_percent_encoded(out, byte);
        }
    }
    return out;
}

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
