// Package paths of binder items, joined only from ids that cannot leave the package.
#include "parser/scrivener/package_layout.hpp"

#include <algorithm>

namespace pelmora::parser::scrivener {
namespace {

// Far above any UUID, well below any file name limit.
constexpr size_t kMaxItemIdLength = 128;

bool is_id_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

const char* id_attribute(PackageLayoutKind layout) { return layout == PackageLayoutKind::Newer ? "UUID" : "ID"; }

bool is_safe_item_id(std::string_view id) {
    return !id.empty() && id.size() <= kMaxItemIdLength && std::all_of(id.begin(), id.end(), is_id_character);
}

std::optional<std::vector<std::string>> content_path(std::string_view id, PackageLayoutKind layout) {
    if (!is_safe_item_id(id)) return std::nullopt;
    if (layout == PackageLayoutKind::Newer) return std::vector<std::string>{"Files", "Data", std::string(id), "content.rtf"};
    return std::vector<std::string>{"Files", "Docs", std::string(id) + ".rtf"};
}

std::optional<std::vector<std::string>> synopsis_path(std::string_view id, PackageLayoutKind layout) {
    if (layout != PackageLayoutKind::Newer || !is_safe_item_id(id)) return std::nullopt;
    return std::vector<std::string>{"Files", "Data", std::string(id), "synopsis.txt"};
}

}  // namespace pelmora::parser::scrivener
