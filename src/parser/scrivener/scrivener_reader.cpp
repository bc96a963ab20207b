#include "parser/scrivener/scrivener_reader.hpp"

namespace pelmora::scrivener {

Expected<parser::ParsedManuscript> parse(const std::string&) {
    return make_error("Scrivener packages cannot be read yet");
}

}  // namespace pelmora::scrivener
