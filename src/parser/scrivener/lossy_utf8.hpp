// Paths and names shown to the writer: bytes that are not UTF-8 become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::scrivener {

std::string to_lossy_utf8(std::string_view bytes);

}  // namespace pelmora::scrivener
