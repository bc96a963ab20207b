// The manuscript row an import writes, worked out from the parsed file.
#pragma once

#include <string>

#include "models/records.hpp"
#include "parser/parsed_manuscript.hpp"

namespace pelmora::import {

// Fills everything but `file_path`: a new id, the version hash, language and
// perspective of the full text, word count, title, author, format, and
// `imported_at` / `last_modified_at` = `now`. The full text is released once
// read, so a large manuscript's text is not held twice.
Manuscript manuscript_record(parser::ParsedManuscript& parsed, const std::string& now);

}  // namespace pelmora::import
