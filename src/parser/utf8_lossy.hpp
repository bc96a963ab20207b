// Showing bytes that may not be UTF-8 (paths, attribute values) as text.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::parser {

// Valid UTF-8 is returned unchanged; each maximal ill-formed subsequence
// becomes one U+FFFD REPLACEMENT CHARACTER.
std::string replace_invalid_utf8(std::string_view bytes);

}  // namespace pelmora::parser
