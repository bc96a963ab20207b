// SHA-256 of a text as 64 lower-case hexadecimal digits: a manuscript's
// version hash.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

std::string sha256_hex(std::string_view text);

}  // namespace pelmora
