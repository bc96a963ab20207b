// Reading a Word document (.docx): its main document part, split into
// chapters and scenes.
#pragma once

#include <string>

#include "common/expected.hpp"
#include "parser/parsed_manuscript.hpp"

namespace pelmora::parser::docx {

Expected<parser::ParsedManuscript> parse(const std::string& path);

}  // namespace pelmora::parser::docx
