/*
 * Works on the path's text alone, without touching the disk, and falls back to a fixed title when
 * no usable name remains.
 */
#include "parser/manuscript_title.hpp"

#include <filesystem>

#include "common/unicode_text.hpp"

namespace pelmora::parser {

std::string title_from_path(const std::string& path) {
    static constexpr const char* kUntitled = "Untitled";
    std::filesystem::path as_path(path);
    // A package chosen as "Novel.scriv/" still names the package.
    if (!as_path.has_filename() && as_path.has_parent_path()) as_path = as_path.parent_path();
    const std::string file_name = as_path.filename().native();
    // The root "/" is its own parent, so its name is still empty here.
    if (file_name.empty() || file_name == "." || file_name == "..") return kUntitled;
    // A leading dot starts no extension: ".docx" stays ".docx".
    const std::string stem = as_path.stem().native();
    if (stem.empty() || !is_valid_utf8(stem)) return kUntitled;
    return stem;
}

}  // namespace pelmora::parser
