// Bytes that may not be UTF-8 (paths, names, a service's reply body) shown as
// text: valid UTF-8 comes back unchanged, and each maximal ill-formed
// subsequence becomes one U+FFFD REPLACEMENT CHARACTER.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

std::string to_lossy_utf8(std::string_view bytes);

}  // namespace pelmora
