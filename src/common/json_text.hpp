// Writing JSON values as the text the core sends anywhere (the page, the
// service, the store), and describing a value of the wrong kind. Only the
// library's forward declarations are pulled in here.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace pelmora {

// Compact: no white space, non-ASCII written as is. Never fails: text that
// is not UTF-8 is written with U+FFFD in place of the bad bytes, so a reply
// stays writable whatever a row or a file name holds.
std::string write_json(const nlohmann::json& value);
std::string write_json(const nlohmann::ordered_json& value);

// The short description of a value: null, boolean `true`, integer `5`,
// floating point `1.5`, string "x", sequence, map.
std::string describe_json_value(const nlohmann::json& value);

// "invalid type: {description of found}, expected {expected}".
std::string invalid_type_text(const nlohmann::json& found, std::string_view expected);

}  // namespace pelmora
