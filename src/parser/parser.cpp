#include "parser/parser.hpp"

#include <fmt/format.h>

#include "common/error_texts.hpp"
#include "parser/docx/docx_reader.hpp"
#include "parser/scrivener/scrivener_reader.hpp"

namespace pelmora::parser {

Expected<ParsedManuscript> parse(const std::string& path) {
    return make_error(fmt::format(fmt::runtime(texts::kUnsupportedFileFormat), path));
}

}  // namespace pelmora::parser
