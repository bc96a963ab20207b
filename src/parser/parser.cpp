// Dispatch by the exact, case-sensitive extension of the path's last
// component: "docx" and "scriv" only.
#include "parser/parser.hpp"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "common/error_texts.hpp"
#include "common/lossy_utf8.hpp"
#include "parser/docx/docx_reader.hpp"
#include "parser/scrivener/scrivener_reader.hpp"

namespace pelmora::parser {
namespace {

// The part of the last component after its last "."; none when the
// component has no dot or its only dot comes first (".docx"). Trailing
// slashes are ignored, so a package chosen as "Novel.scriv/" still counts.
std::optional<std::string_view> extension_of(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    const std::string_view component = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = component.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    return component.substr(dot + 1);
}

}  // namespace

Expected<ParsedManuscript> parse(const std::string& path) {
    const auto extension = extension_of(path);
    if (extension == "docx") return docx::parse(path);
    if (extension == "scriv") return scrivener::parse(path);
    return make_error(fmt::format(fmt::runtime(texts::kUnsupportedFileFormat), to_lossy_utf8(path)));
}

}  // namespace pelmora::parser
