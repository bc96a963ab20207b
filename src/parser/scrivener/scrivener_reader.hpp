// Reading a Scrivener project package (a folder ending in .scriv).
#pragma once

#include <string>

#include "common/expected.hpp"
#include "parser/parsed_manuscript.hpp"

namespace pelmora::scrivener {

Expected<parser::ParsedManuscript> parse(const std::string& path);

}  // namespace pelmora::scrivener
