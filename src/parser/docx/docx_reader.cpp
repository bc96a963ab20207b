#include "parser/docx/docx_reader.hpp"

namespace pelmora::docx {

Expected<parser::ParsedManuscript> parse(const std::string&) {
    return make_error("Word documents cannot be read yet");
}

}  // namespace pelmora::docx
