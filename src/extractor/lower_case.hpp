// Full Unicode lower-casing for the short texts the extractor compares (the
// word before a name, candidate names), with a fast path for ASCII.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::extractor {

std::string lower_case(std::string_view text);

}  // namespace pelmora::extractor
