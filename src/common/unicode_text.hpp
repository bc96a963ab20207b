// Unicode-aware text helpers: trimming by the White_Space property and the
// full, locale-independent lower-case mapping (which may change byte length).
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// Removes White_Space characters from both ends. Invalid UTF-8 is left as is.
std::string trim_unicode(std::string_view text);

// Full Unicode lower-casing, independent of any locale ("İ" becomes "i̇").
std::string to_lower_unicode(std::string_view text);

// Full Unicode upper-casing, independent of any locale.
std::string to_upper_unicode(std::string_view text);

bool is_valid_utf8(std::string_view text);

}  // namespace pelmora
