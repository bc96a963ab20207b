// Where a binder item's files lie inside the package, in either layout:
// the newer "Files/Data/<id>/content.rtf" (with "synopsis.txt" beside it)
// and the older "Files/Docs/<id>.rtf".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::parser::scrivener {

enum class PackageLayoutKind {
    Newer,  // "Files/Data" exists; items are identified by "UUID"
    Older,  // texts in "Files/Docs"; items are identified by "ID"
};

// The binder attribute that holds an item's id in this layout.
const char* id_attribute(PackageLayoutKind layout);

// Ids are UUIDs (newer layout) or numbers (older): letters, digits and
// hyphens. Anything else ("..", "/etc", "a/b") names no file in the package.
bool is_safe_item_id(std::string_view id);

// The components, relative to the package folder, of the item's RTF text;
// nothing for an id that `is_safe_item_id` refuses.
std::optional<std::vector<std::string>> content_path(std::string_view id, PackageLayoutKind layout);

// The components of the item's synopsis file; only the newer layout has one.
std::optional<std::vector<std::string>> synopsis_path(std::string_view id, PackageLayoutKind layout);

}  // namespace pelmora::parser::scrivener
