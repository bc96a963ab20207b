/*
 * Converts between bytes and unpadded base64url, and uses the decoder to read the subject out of
 * an identity token. Malformed input gives an empty optional rather than an exception, and the
 * token's signature part is not looked at.
 */
#include "auth/id_token.hpp"

#include <nlohmann/json.hpp>

namespace pelmora::auth {
namespace {

int base64url_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    // Padding with "=" ends here too, so padded text is refused.
    return -1;
}

}  // namespace

std::optional<std::string> decode_base64url(std::string_view text) {
    // A single leftover character can carry no whole byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int value = base64url_value(c);
        if (value < 0) return std::nullopt;
        // Older bits may shift out at the top, as at most 12 are pending at a time.
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            // "TQ" is 19 and 16, so the buffer holds 1232: the upper 8 of 12 bits give 77, "M",
            // and the 4 left are zero. "TR" leaves 1 and is refused.
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // The unused low bits of the last character must be zero.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

std::string encode_base64url(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(buffer >> bits) & 0x3F]);
        }
    }
    // The 2 or 4 bits left are filled up with zeros on the right: "M" (77) gives 19, "T", then 16,
    // "Q".
    if (bits > 0) out.push_back(kAlphabet[(buffer << (6 - bits)) & 0x3F]);
    return out;
}

std::optional<std::string> extract_sub_from_id_token(std::string_view id_token) {
    auto first_dot = id_token.find('.');
    if (first_dot == std::string_view::npos) return std::nullopt;
    auto rest = id_token.substr(first_dot + 1);
    auto payload = rest.substr(0, rest.find('.'));
    auto decoded = decode_base64url(payload);
    if (!decoded) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value.
    auto claims = nlohmann::json::parse(*decoded, nullptr, false);
    if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
    auto sub = claims.find("sub");
    if (sub == claims.end() || !sub->is_string()) return std::nullopt;
    return sub->get<std::string>();
}

}  // namespace pelmora::auth
