/*
 * Encodes and decodes percent escapes byte by byte, without looking at characters. The three
 * encoders share one loop and differ only in the predicate for kept bytes and in what a space
 * becomes; the two decoders share another loop and differ only in the meaning of "+". No input is
 * rejected: a malformed escape passes through as written.
 */
#include "common/percent_encoding.hpp"

namespace pelmora {
namespace {

// Explicit ranges keep the answer independent of the C locale, which std::isalnum would consult.
bool is_ascii_alphanumeric(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
}

// Appends "%XX" for `byte`, in upper-case hex.
void append_percent_encoded(std::string& out, unsigned char byte) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0x0F]);
}

// Every byte for which `is_kept` is false becomes %XX; a space becomes
// `space` when that is given.
template <typename KeptByte>
std::string encode_bytes(std::string_view text, KeptByte is_kept, char space = '\0') {
    std::string out;
    // The worst case, every byte escaped, triples the length, so appending never reallocates.
    out.reserve(text.size() * 3);
    for (unsigned char byte : text) {
        if (is_kept(byte)) {
            out.push_back(static_cast<char>(byte));
        } else if (byte == ' ' && space != '\0') {
            out.push_back(space);
        } else {
            append_percent_encoded(out, byte);
        }
    }
    return out;
}

std::string decode_escapes(std::string_view text, bool plus_is_space) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        // Both digits must lie inside the text; a trailing "%4" falls through and is copied
        // literally.
        if (c == '%' && index + 2 < text.size()) {
            const int high = hex_digit_value(text[index + 1]);
            const int low = hex_digit_value(text[index + 2]);
            if (high >= 0 && low >= 0) {
                // "%2F" gives 2 * 16 + 15 = 47, the slash. The byte is appended directly, so "%2B"
                // stays a plus even where a bare "+" means a space.
                decoded.push_back(static_cast<char>(high * 16 + low));
                // The loop's own increment passes the third character. Decoded output is not
                // scanned again: "%2541" becomes "%41".
                index += 2;
                continue;
            }
        }
        decoded.push_back(c == '+' && plus_is_space ? ' ' : c);
    }
    return decoded;
}

}  // namespace

std::string percent_encode(std::string_view text) {
    return encode_bytes(text, [](unsigned char byte) {
        return is_ascii_alphanumeric(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    });
}

std::string form_urlencode(std::string_view text) {
    return encode_bytes(
        text,
        [](unsigned char byte) {
            return is_ascii_alphanumeric(byte) || byte == '*' || byte == '-' || byte == '.' || byte == '_';
        },
        '+');
}

std::string percent_encode_path_segment(std::string_view text) {
    return encode_bytes(text, [](unsigned char byte) {
        return is_ascii_alphanumeric(byte) || byte == '-' || byte == '_' || byte == '~';
    });
}

std::string decode_query_value(std::string_view text) { return decode_escapes(text, true); }

std::string decode_path(std::string_view text) { return decode_escapes(text, false); }

}  // namespace pelmora
