// Encoding values into request URLs.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// application/x-www-form-urlencoded (WHATWG URL Standard): a space becomes
// "+", every byte outside A-Z a-z 0-9 * - . _ becomes %XX.
std::string form_urlencode(std::string_view text);

// One path segment: every byte outside A-Z a-z 0-9 - _ ~ becomes %XX, so a
// value from the service can never add segments, a query or a fragment (the
// dot too, so that "." and ".." are not read as steps up the path).
std::string percent_encode_path_segment(std::string_view text);

}  // namespace pelmora
