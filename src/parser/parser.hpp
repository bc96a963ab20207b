// The one entry through which the import reads a manuscript file: chooses the
// reader by the path's extension.
#pragma once

#include <string>

#include "common/expected.hpp"
#include "parser/parsed_manuscript.hpp"

namespace pelmora::parser {

Expected<ParsedManuscript> parse(const std::string& path);

}  // namespace pelmora::parser
