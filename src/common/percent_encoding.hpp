// The pieces of percent-encoding (RFC 3986) that URL building, the sign-in
// callback and the interface's file requests share. Encoders that keep more
// bytes as they are (a path segment, a form) stay with their callers.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// The value of a hexadecimal digit (either case); -1 for any other character.
inline int hex_digit_value(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// A value for a URL query or form: every byte but the unreserved
// A–Z a–z 0–9 - . _ ~ becomes %XX (upper-case hex), a space "%20". Servers
// read that alike whether or not they take "+" for a space.
std::string percent_encode(std::string_view text);

// Appends "%XX" for `byte`, in upper-case hex.
inline void append_percent_encoded(std::string& out, unsigned char byte) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0x0F]);
}

enum class PlusSign {
    Space,    // form and query values: "+" stands for a space
    Literal,  // paths: "+" is itself
};

// "%XX" becomes its byte; a "%" not followed by two hex digits is kept as
// written. Escaped bytes stay bytes, so an escaped UTF-8 sequence comes out
// as the UTF-8 text it encodes.
std::string decode_percent_escapes(std::string_view text, PlusSign plus);

}  // namespace pelmora
