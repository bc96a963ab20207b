// Reading a Scrivener project package (a folder ending in .scriv).
#pragma once

#include <string>

#include "common/expected.hpp"
#include "parser/parsed_manuscript.hpp"
#include "parser/scrivener/package_limits.hpp"

namespace pelmora::parser::scrivener {

// Reads the package at `path`; a file past `limits` fails the reading with a
// text that names it, before it is read.
Expected<parser::ParsedManuscript> parse(const std::string& path, const PackageLimits& limits = {});

}  // namespace pelmora::parser::scrivener
