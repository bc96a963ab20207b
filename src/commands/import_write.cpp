// Writing an imported manuscript's rows inside the import's transaction.
#include "commands/import_write.hpp"

#include <algorithm>
#include <unordered_map>

#include "commands/import_characters.hpp"
#include "common/utf8_decoding.hpp"
#include "common/uuid.hpp"
#include "db/statement.hpp"

namespace pelmora::import {
namespace {

// Counted in code points, so the preview does not end inside a UTF-8 character.
constexpr size_t kPreviewCharacters = 300;

// No aliases gives an empty optional rather than an empty string. The separator is the same one
// merge_aliases writes.
std::optional<std::string> join_aliases(const std::vector<std::string>& aliases) {
    if (aliases.empty()) return std::nullopt;
    std::string joined;
    for (size_t index = 0; index < aliases.size(); ++index) {
        if (index) joined += ", ";
        joined += aliases[index];
    }
    return joined;
}

std::optional<int64_t> widen(const std::optional<uint32_t>& value) {
    return value ? std::optional<int64_t>(*value) : std::nullopt;
}

// The prepared statement ignores a pair already stored, so two extracted characters that match one
// sheet may share a scene.
Expected<void> insert_links(Statement& link, const std::vector<std::string>& scene_ids,
                            const std::string& character_id) {
    for (const auto& scene_id : scene_ids) {
        auto linked = run_with(link, scene_id, character_id);
        if (!linked) return linked;
    }
    return {};
}

}  // namespace

// Must run inside the caller's transaction: it returns at the first failed statement and leaves
// earlier rows to be rolled back. The manuscript goes in first, then the scenes and characters
// that name it, and each link after the two rows it joins. scene_ids, scene_inputs and the parsed
// scenes run parallel, one index for each scene, and imported_at must be set.
Expected<void> write_manuscript(sqlite3* db, const ImportPlan& plan) {
    const auto& m = plan.manuscript;
    const auto& now = *m.imported_at;
    // ?9 is used twice: a new manuscript counts as last modified when it was imported.
    auto inserted = execute(db,
                            "INSERT INTO manuscripts (id, title, author, file_path, file_format, word_count, "
                            "language_code, version_hash, imported_at, last_modified_at, narrative_perspective, "
                            "user_sub) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9, ?10, ?11)",
                            m.id, m.title, m.author, m.file_path, m.file_format, m.word_count, m.language_code,
                            m.version_hash, now, m.narrative_perspective, plan.user_sub);
    if (!inserted) return inserted;

    const auto& scenes = plan.parsed->scenes;
    for (size_t index = 0; index < scenes.size(); ++index) {
        const auto& scene = scenes[index];
        // Read from scene_inputs because import_manuscript has moved the text out of the parsed
        // scene.
        const std::string_view content = plan.scene_inputs[index].text;
        auto scene_row = execute(
            db,
            "INSERT INTO scenes (id, manuscript_id, chapter_number, scene_number, position, title, content_preview, "
            "word_count, location, timeline_marker, synopsis, content) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, NULL, NULL, ?9, ?10)",
            plan.scene_ids[index], m.id, widen(scene.chapter_number), widen(scene.scene_number),
            static_cast<int64_t>(scene.position), scene.title, std::string(first_code_points(content, kPreviewCharacters)),
            static_cast<int64_t>(scene.word_count), scene.synopsis, BorrowedText{content});
        if (!scene_row) return scene_row;
    }

    // Sheet characters, remembered by sheet so that every extracted character
    // matching a sheet adds up on that very row (by its id).
    struct SheetRow {
        std::string id;
        // Stays false when no extracted character matches the sheet; its row then keeps the values
        // of the first insert.
        bool matched = false;
        uint32_t mentions = 0;
        uint32_t dialogue = 0;
        std::vector<std::string> aliases;
        // Positions, not ids: the ids are random, and sorting them would not give the manuscript's
        // order.
        std::vector<size_t> scene_positions;
    };
    const auto& sheets = plan.parsed->character_sheets;
    std::vector<SheetRow> sheet_rows(sheets.size());
    for (size_t index = 0; index < sheets.size(); ++index) {
        sheet_rows[index].id = new_uuid_v4();
        // Each sheet is stored even if the text never names it: 0 appearances, no scenes, already
        // confirmed, and a confidence of 0.5, the share a sheet match alone earns.
        auto sheet_row = execute(db,
                                 "INSERT INTO characters (id, manuscript_id, canonical_name, aliases, archetype, "
                                 "first_scene_id, last_scene_id, total_appearances, extracted_at, confidence, "
                                 "nlp_verified) VALUES (?1, ?2, ?3, ?4, ?5, NULL, NULL, 0, ?6, ?7, 1)",
                                 sheet_rows[index].id, m.id, sheets[index].name, sheets[index].aliases,
                                 sheets[index].role, now, 0.5);
        if (!sheet_row) return sheet_row;
    }

    // Characters and their links are the import's most numerous rows (tens
    // of thousands in a crowded manuscript): each kind has one statement.
    auto link =
        Statement::prepare(db, "INSERT OR IGNORE INTO scene_characters (scene_id, character_id) VALUES (?1, ?2)");
    if (!link) return link.error();
    auto extracted = Statement::prepare(
        db,
        "INSERT INTO characters (id, manuscript_id, canonical_name, aliases, archetype, first_scene_id, "
        "last_scene_id, total_appearances, extracted_at, confidence, nlp_verified, context_snippets) "
        "VALUES (?1, ?2, ?3, ?4, NULL, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    if (!extracted) return extracted.error();

    // Turns a scene id back into its place in the manuscript. The ids in a character's scene_ids
    // must come from plan.scene_ids.
    std::unordered_map<std::string, size_t> scene_position;
    for (size_t index = 0; index < plan.scene_ids.size(); ++index) scene_position[plan.scene_ids[index]] = index;

    for (size_t index = 0; index < plan.characters.size(); ++index) {
        const auto& character = plan.characters[index];
        if (const auto* sheet = find_matching_sheet(sheets, character.canonical_name)) {
            // The match points into `sheets`, so its distance from the first element is the index
            // shared with sheet_rows.
            auto& row = sheet_rows[static_cast<size_t>(sheet - sheets.data())];
            row.matched = true;
            row.mentions += character.mentions;
            row.dialogue += character.dialogue;
            row.aliases.insert(row.aliases.end(), character.aliases.begin(), character.aliases.end());
            for (const auto& scene_id : character.scene_ids) row.scene_positions.push_back(scene_position[scene_id]);
            auto linked = insert_links(*link, character.scene_ids, row.id);
            if (!linked) return linked;
            // A matched character gets no row of its own and is not held against the store
            // threshold.
            continue;
        }
        const double confidence = character_confidence(false, character.dialogue, character.scene_ids.size(),
                                                       character.mentions, plan.scene_ids.size());
        // A character dropped here leaves neither a row nor links.
        if (confidence < kStoreThreshold) continue;
        const bool confirmed = confidence >= kConfirmThreshold;
        const std::optional<std::string> no_snippets;
        // Snippets sit at the character's own index and are stored only for one not yet confirmed.
        // The index test covers a snippet list shorter than the characters.
        const auto& snippets =
            confirmed || index >= plan.context_snippets.size() ? no_snippets : plan.context_snippets[index];
        const std::string character_id = new_uuid_v4();
        // total_appearances takes the number of mentions, not of scenes.
        auto character_row =
            run_with(*extracted, character_id, m.id, character.canonical_name, join_aliases(character.aliases),
                     character.first_scene_id, character.last_scene_id, static_cast<int64_t>(character.mentions), now,
                     confidence, static_cast<int64_t>(confirmed ? 1 : 0), snippets);
        if (!character_row) return character_row;
        auto linked = insert_links(*link, character.scene_ids, character_id);
        if (!linked) return linked;
    }

    // A second pass, since a sheet's sums are complete only after all characters. Say one has 4
    // mentions in scenes 0 and 2, another 3 in scenes 2 and 5: the row gets 7 appearances,
    // positions 0, 2 and 5, first scene 0 and last scene 5.
    for (size_t index = 0; index < sheets.size(); ++index) {
        auto& row = sheet_rows[index];
        // An unmatched row has no positions, and front() on an empty vector is undefined.
        if (!row.matched) continue;
        // unique removes only neighbouring duplicates, so the sort must come first; it also puts
        // the first and last scene at the ends.
        std::sort(row.scene_positions.begin(), row.scene_positions.end());
        row.scene_positions.erase(std::unique(row.scene_positions.begin(), row.scene_positions.end()),
                                  row.scene_positions.end());
        const double confidence =
            character_confidence(true, row.dialogue, row.scene_positions.size(), row.mentions, plan.scene_ids.size());
        auto updated = execute(db,
                               "UPDATE characters SET total_appearances = ?1, first_scene_id = ?2, "
                               "last_scene_id = ?3, aliases = ?4, extracted_at = ?5, confidence = ?6, "
                               "nlp_verified = 1 WHERE id = ?7",
                               static_cast<int64_t>(row.mentions), plan.scene_ids[row.scene_positions.front()],
                               plan.scene_ids[row.scene_positions.back()],
                               merge_aliases(sheets[index].aliases, row.aliases), now, confidence, row.id);
        if (!updated) return updated;
    }
    return {};
}


}  // namespace pelmora::import
