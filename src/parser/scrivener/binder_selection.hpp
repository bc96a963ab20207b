// Which binder items become scenes (the draft folder's text items, numbered
// by the folders around them) and which become character sheets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "parser/scrivener/binder_items.hpp"

namespace pelmora::parser::scrivener {

// A binder item chosen as a scene or as a character sheet.
struct BinderItem {
    std::string id;
    std::string title;                    // trimmed
    std::optional<std::string> synopsis;  // trimmed; absent when empty
    std::optional<uint32_t> chapter_number;
    std::optional<uint32_t> scene_number;
};

// The text items under the first "DraftFolder", in binder order. Every
// folder below the draft, however deep, counts as the next chapter and
// restarts the scene count (the reader numbers again the folders that give
// scenes); texts before the first folder have no chapter.
std::vector<BinderItem> select_draft_items(const std::vector<FlatItem>& items);

// The text items directly inside the first folder titled like a characters
// folder (in one of the languages the app knows), skipping untitled ones.
std::vector<BinderItem> select_character_items(const std::vector<FlatItem>& items);

}  // namespace pelmora::parser::scrivener
