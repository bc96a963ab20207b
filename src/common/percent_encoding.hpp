// Percent-encoding (RFC 3986) in the forms the core speaks: query values for
// the identity provider and the service, form values, one path segment, and
// the decoding of what a browser, provider or page sent back.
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

// application/x-www-form-urlencoded (WHATWG URL Standard): a space becomes
// "+", every byte outside A-Z a-z 0-9 * - . _ becomes %XX.
std::string form_urlencode(std::string_view text);

// One path segment: every byte outside A-Z a-z 0-9 - _ ~ becomes %XX, so a
// value from the service can never add segments, a query or a fragment (the
// dot too, so that "." and ".." are not read as steps up the path).
std::string percent_encode_path_segment(std::string_view text);

// Both decoders turn "%XX" into its byte and keep a "%" not followed by two
// hex digits as written. Escaped bytes stay bytes, so an escaped UTF-8
// sequence comes out as the UTF-8 text it encodes.
//
// A query or form value: "+" stands for a space.
std::string decode_query_value(std::string_view text);
// A path: "+" is itself.
std::string decode_path(std::string_view text);

}  // namespace pelmora
