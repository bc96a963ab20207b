#include "auth/percent_encoding.hpp"

#include "common/percent_encoding.hpp"

namespace pelmora::auth {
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

std::string percent_decode(std::string_view text) { return decode_percent_escapes(text, PlusSign::Space); }

}  // namespace pelmora::auth
