// Percent-encoding of URL query values (the shared encoder, RFC 3986
// unreserved characters kept) and the lenient decoding of values that a
// browser or provider sent back.
#pragma once

#include <string>
#include <string_view>

#include "common/percent_encoding.hpp"

namespace pelmora::auth {

// %XX becomes its byte and + a space. A % not followed by two hex digits is
// kept as it is. Escaped bytes are kept as bytes, so an escaped UTF-8
// sequence comes out as the UTF-8 text it encodes.
std::string percent_decode(std::string_view text);

}  // namespace pelmora::auth
