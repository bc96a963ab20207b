// The role and the aliases written on a character sheet, found by labels
// such as "Role:" or "Also known as:" in several languages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora::parser::scrivener {

// The first non-empty value of a role label, its first letter upper-cased:
// "Role: protagonist" gives "Protagonist".
std::optional<std::string> find_role(std::string_view sheet_text);

// The first non-empty value of an alias label, as written (not split):
// "Also known as: Bob, Bobby" gives "Bob, Bobby".
std::optional<std::string> find_aliases(std::string_view sheet_text);

}  // namespace pelmora::parser::scrivener
