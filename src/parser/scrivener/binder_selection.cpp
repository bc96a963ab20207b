// Walks over the flat binder list; they rely on a parent coming before its children.
#include "parser/scrivener/binder_selection.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "common/unicode_text.hpp"

namespace pelmora::parser::scrivener {
namespace {

// Picks scenes and character sheets out of the flat binder list. Both selections first look for a
// folder, the draft by its type and the characters folder by its title, and give an empty list
// when there is none. The draft walk then takes in descendants at any depth and numbers them,
// while the character walk takes direct children only. Titles are lower-cased before they are
// compared with this table, so its entries must be lower-case.
constexpr std::string_view kCharactersFolderNames[] = {
    "characters", "character",  "personajes", "personaje",  "personnages", "personnage",
    "personaggi", "personaggio", "charaktere", "charakter", "персонажи",   "персонаж",
    "キャラクター", "登場人物",      "人物",         "인물",
};

bool is_characters_folder(const FlatItem& item) {
    if (item.item_type != "Folder") return false;
    // The whole title has to match: "Personnages" is found as "personnages", but "Main Characters"
    // is not.
    const std::string lowered = to_lower_unicode(item.title);
    return std::find(std::begin(kCharactersFolderNames), std::end(kCharactersFolderNames), lowered) !=
           std::end(kCharactersFolderNames);
}

std::optional<std::string> trimmed_synopsis(const std::optional<std::string>& synopsis) {
    if (!synopsis) return std::nullopt;
    std::string trimmed = trim_unicode(*synopsis);
    // A synopsis of white space alone counts as absent.
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace

std::vector<BinderItem> select_draft_items(const std::vector<FlatItem>& items) {
    const auto draft = std::find_if(items.begin(), items.end(),
                                    [](const FlatItem& item) { return item.item_type == "DraftFolder"; });
    if (draft == items.end()) return {};

    // Identifiers of the draft and of the descendants met so far. One pass is enough because a
    // parent is already in the set when its children come up.
    std::unordered_set<std::string> draft_ids{draft->id};
    uint32_t chapter_counter = 0;
    uint32_t scene_counter = 0;
    std::vector<BinderItem> selected;
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (item == draft || !item->parent_id || !draft_ids.contains(*item->parent_id)) continue;
        // Done before the type is looked at, so children of a text, or of an item that is neither
        // folder nor text, are still reached.
        draft_ids.insert(item->id);
        if (item->item_type == "Folder") {
            ++chapter_counter;
            // Folder A with two texts, then folder B with one, gives chapter 1 scenes 1 and 2,
            // then chapter 2 scene 1.
            scene_counter = 0;
        } else if (item->item_type == "Text") {
            ++scene_counter;
            selected.push_back(BinderItem{
                .id = item->id,
                .title = trim_unicode(item->title),
                .synopsis = trimmed_synopsis(item->synopsis),
                .chapter_number = chapter_counter == 0 ? std::nullopt : std::optional<uint32_t>(chapter_counter),
                .scene_number = scene_counter,
            });
        }
    }
    return selected;
}

std::vector<BinderItem> select_character_items(const std::vector<FlatItem>& items) {
    const auto folder = std::find_if(items.begin(), items.end(), is_characters_folder);
    if (folder == items.end()) return {};

    std::vector<BinderItem> selected;
    for (const FlatItem& item : items) {
        // An item without a parent never equals the folder's identifier, so top-level items drop
        // out here too.
        if (item.parent_id != folder->id || item.item_type != "Text") continue;
        std::string title = trim_unicode(item.title);
        if (title.empty()) continue;
        BinderItem sheet;
        sheet.id = item.id;
        sheet.title = std::move(title);
        selected.push_back(std::move(sheet));
    }
    return selected;
}

}  // namespace pelmora::parser::scrivener
