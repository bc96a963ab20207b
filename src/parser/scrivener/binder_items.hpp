// The binder file (.scrivx) read as a flat list of its binder items in
// document order, and the project's author.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/expected.hpp"

namespace pelmora::parser::scrivener {

// One "BinderItem" element, in the order its start tag appears. A parent
// always comes before its children.
struct FlatItem {
    std::string id;         // the identifier attribute, empty when missing
    std::string item_type;  // the "Type" attribute, empty when missing
    std::string title;      // the text of its "Title" element
    std::optional<std::string> parent_id;
    std::optional<std::string> synopsis;
};

// The binder items of `binder_text`, whose identifier attribute is
// `id_attribute` ("UUID" or "ID"), or the XML reader's message. Self-closed
// items are not read: only start tags open an item.
Expected<std::vector<FlatItem>> collect_flat(std::string_view binder_text, const char* id_attribute);

// The text of the first "Author" element, trimmed; nothing when it is empty
// or the document cannot be read up to its end tag.
std::optional<std::string> read_author(std::string_view binder_text);

}  // namespace pelmora::parser::scrivener
