// Writing an imported manuscript's rows inside the import's transaction.
#include "import/write_manuscript.hpp"

#include <algorithm>
#include <unordered_map>

#include "common/utf8_decoding.hpp"
#include "common/uuid.hpp"
#include "db/record_rows.hpp"
#include "db/statement.hpp"
#include "import/stored_characters.hpp"

namespace pelmora::import {
namespace {

constexpr size_t kPreviewCharacters = 300;

std::optional<int64_t> widen(const std::optional<uint32_t>& value) {
    return value ? std::optional<int64_t>(*value) : std::nullopt;
}

// Binds the scene first and the character second, to match ?1 and ?2. The first failure ends the
// loop and leaves the earlier links to the caller's rollback.
Expected<void> insert_links(Statement& link, const std::vector<std::string>& scene_ids,
                            const std::string& character_id) {
    for (const auto& scene_id : scene_ids) {
        auto linked = run_with(link, scene_id, character_id);
        if (!linked) return linked;
    }
    return {};
}

}  // namespace

Expected<void> write_manuscript(sqlite3* db, const ImportPlan& plan) {
    const auto& m = plan.manuscript;
    // Must be set in the plan, as it is dereferenced without a test; every character row written
    // here takes it as extracted_at.
    const auto& now = *m.imported_at;
    auto manuscript_row = Statement::prepare(db, insert_sql<Manuscript>({"user_sub"}));
    if (!manuscript_row) return manuscript_row.error();
    if (auto inserted = insert_record(*manuscript_row, m, plan.user_sub); !inserted) return inserted;

    // The full text goes into the row beside the record, read where it lies.
    auto scene_row = Statement::prepare(db, insert_sql<Scene>({"content"}));
    if (!scene_row) return scene_row.error();
    const auto& scenes = plan.parsed->scenes;
    // One index runs through three parallel lists, so scene_inputs and scene_ids must each be at
    // least as long as the parsed scenes.
    for (size_t index = 0; index < scenes.size(); ++index) {
        const auto& parsed_scene = scenes[index];
        const std::string_view content = plan.scene_inputs[index].text;
        Scene scene;
        scene.id = plan.scene_ids[index];
        scene.manuscript_id = m.id;
        scene.chapter_number = widen(parsed_scene.chapter_number);
        scene.scene_number = widen(parsed_scene.scene_number);
        scene.position = static_cast<int64_t>(parsed_scene.position);
        scene.title = parsed_scene.title;
        scene.content_preview = std::string(first_code_points(content, kPreviewCharacters));
        scene.word_count = static_cast<int64_t>(parsed_scene.word_count);
        scene.synopsis = parsed_scene.synopsis;
        if (auto inserted = insert_record(*scene_row, scene, BorrowedText{content}); !inserted) return inserted;
    }

    // Characters and their links are the import's most numerous rows (tens
    // of thousands in a crowded manuscript): each kind has one statement.
    auto character_row = Statement::prepare(db, insert_sql<Character>());
    if (!character_row) return character_row.error();
    // Two extracted characters that match one sheet may share a scene and so produce the same pair
    // twice; OR IGNORE skips a row that would break a uniqueness constraint instead of failing the
    // import.
    auto link =
        Statement::prepare(db, "INSERT OR IGNORE INTO scene_characters (scene_id, character_id) VALUES (?1, ?2)");
    if (!link) return link.error();

    // Sheet characters, remembered by sheet so that every extracted character
    // matching a sheet adds up on that very row (by its id).
    struct SheetRow {
        std::string id;
        bool matched = false;
        uint32_t mentions = 0;
        uint32_t dialogue = 0;
        std::vector<std::string> aliases;
        // Indexes into plan.scene_ids, gathered with repeats; the last loop sorts them and drops
        // the duplicates.
        std::vector<size_t> scene_positions;
    };
    const auto& sheets = plan.parsed->character_sheets;
    std::vector<SheetRow> sheet_rows(sheets.size());
    for (size_t index = 0; index < sheets.size(); ++index) {
        sheet_rows[index].id = new_uuid_v4();
        Character sheet;
        sheet.id = sheet_rows[index].id;
        sheet.manuscript_id = m.id;
        sheet.canonical_name = sheets[index].name;
        sheet.aliases = sheets[index].aliases;
        sheet.archetype = sheets[index].role;
        // These values stay for a sheet that no extracted character matches; otherwise the last
        // loop overwrites the count and the confidence.
        sheet.total_appearances = 0;
        sheet.extracted_at = now;
        sheet.confidence = 0.5;
        sheet.nlp_verified = true;
        if (auto inserted = insert_record(*character_row, sheet); !inserted) return inserted;
    }

    std::unordered_map<std::string, size_t> scene_position;
    // Ids become places in the scene list, so that a sheet's earliest and latest scene can be
    // found by sorting. The characters' scene ids must come from plan.scene_ids, because
    // operator[] below gives an unknown id position 0.
    for (size_t index = 0; index < plan.scene_ids.size(); ++index) scene_position[plan.scene_ids[index]] = index;

    for (size_t index = 0; index < plan.characters.size(); ++index) {
        const auto& character = plan.characters[index];
        if (const auto* sheet = find_matching_sheet(sheets, character.canonical_name)) {
            // The match points into the sheets vector, so subtracting its start gives the index:
            // the third sheet gives 2, and sheet_rows[2] collects the sums.
            auto& row = sheet_rows[static_cast<size_t>(sheet - sheets.data())];
            row.matched = true;
            row.mentions += character.mentions;
            row.dialogue += character.dialogue;
            row.aliases.insert(row.aliases.end(), character.aliases.begin(), character.aliases.end());
            for (const auto& scene_id : character.scene_ids) row.scene_positions.push_back(scene_position[scene_id]);
            auto linked = insert_links(*link, character.scene_ids, row.id);
            if (!linked) return linked;
            // A matched character gets no row of its own and skips the threshold below, however
            // few its mentions.
            continue;
        }
        const double confidence = character_confidence(false, character.dialogue, character.scene_ids.size(),
                                                       character.mentions, plan.scene_ids.size());
        // Below kStoreThreshold neither a row nor links are written. A confidence equal to a
        // threshold passes it, here and for kConfirmThreshold.
        if (confidence < kStoreThreshold) continue;
        const bool confirmed = confidence >= kConfirmThreshold;
        Character stored;
        stored.id = new_uuid_v4();
        stored.manuscript_id = m.id;
        stored.canonical_name = character.canonical_name;
        stored.aliases = join_aliases(character.aliases);
        stored.first_scene_id = character.first_scene_id;
        stored.last_scene_id = character.last_scene_id;
        stored.total_appearances = static_cast<int64_t>(character.mentions);
        stored.extracted_at = now;
        stored.confidence = confidence;
        stored.nlp_verified = confirmed;
        // Only unconfirmed rows carry snippets. The index counts matched and dropped characters
        // too, and a snippet list shorter than the characters leaves the field absent.
        if (!confirmed && index < plan.context_snippets.size()) stored.context_snippets = plan.context_snippets[index];
        if (auto inserted = insert_record(*character_row, stored); !inserted) return inserted;
        auto linked = insert_links(*link, character.scene_ids, stored.id);
        if (!linked) return linked;
    }

    for (size_t index = 0; index < sheets.size(); ++index) {
        auto& row = sheet_rows[index];
        // An unmatched sheet has no scene positions for front() and back() to read, so it keeps
        // the row inserted above.
        if (!row.matched) continue;
        std::sort(row.scene_positions.begin(), row.scene_positions.end());
        // unique drops only neighbouring repeats, hence the sort first. Characters seen in scenes
        // 4, 1 and in 1, 7 give 4, 1, 1, 7, then 1, 1, 4, 7, then 1, 4, 7: three scenes, the first
        // at 1 and the last at 7.
        row.scene_positions.erase(std::unique(row.scene_positions.begin(), row.scene_positions.end()),
                                  row.scene_positions.end());
        const double confidence =
            character_confidence(true, row.dialogue, row.scene_positions.size(), row.mentions, plan.scene_ids.size());
        // Needs the sums of all matches, so it runs after the character loop. The sheet's name and
        // archetype stay as inserted; its own aliases are merged with the collected ones.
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
