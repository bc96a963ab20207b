/*
 * Encodes text byte by byte for two places in a URL, which differ in the punctuation they let
 * through and in how they write a space.
 */
#include "service/url_encoding.hpp"

#include "common/percent_encoding.hpp"

namespace pelmora {
namespace {

bool is_ascii_alphanumeric(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
}

}  // namespace

std::string form_urlencode(std::string_view text) {
    std::string out;
    for (char raw : text) {
        // Unsigned, so that a UTF-8 byte such as 0xC3 is 195 and not negative where char is
        // signed.
        auto byte = static_cast<unsigned char>(raw);
        if (is_ascii_alphanumeric(byte) || byte == '*' || byte == '-' || byte == '.' || byte == '_') {
            out += raw;
        } else if (byte == ' ') {
            out += '+';
        } else {
            // "a b&c" comes out as "a+b%26c".
            append_percent_encoded(out, byte);
        }
    }
    return out;
}

std::string percent_encode_path_segment(std::string_view text) {
    std::string out;
    for (char raw : text) {
        auto byte = static_cast<unsigned char>(raw);
        // "+" does not stand for a space here: "a b" becomes "a%20b".
        if (is_ascii_alphanumeric(byte) || byte == '-' || byte == '_' || byte == '~') {
            out += raw;
        } else {
            append_percent_encoded(out, byte);
        }
    }
    return out;
}

}  // namespace pelmora
