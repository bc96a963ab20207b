/*
 * Builds the analysis request of one manuscript from its database rows: the manuscript's details,
 * its verified characters and its scenes in position order. Characters are read first, because
 * those with a count of 0 supply the lowercased terms that are then looked for in each scene's
 * text. The finished scenes in turn supply new counts for such characters. The manuscript row and
 * its language are read beforehand and passed in, and apply_narrator works on character and scene
 * lists that are already built.
 */
#include "service/analysis_request_assembly.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "common/error_texts.hpp"
#include "common/unicode_text.hpp"
#include "db/column_reader.hpp"
#include "db/statement.hpp"

namespace pelmora::service {
namespace {

// Leading articles of the supported languages that a name may carry ("The
// Doctor", "El Gato"); the name without one is searched too.
constexpr std::array<std::string_view, 14> kLeadingArticles = {
    "a", "an", "the", "el", "la", "los", "las", "al", "del", "un", "una", "le", "les", "une",
};

// Compares whole names exactly, case included, unlike the lowercased search in the scene text.
bool contains_name(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Columns that never fail a row: anything but an integer counts as 0, and a
// text that cannot be read as such as empty.
int64_t lenient_integer(const Statement& row, int index) {
    return row.column_kind(index) == ColumnKind::Integer ? row.column_int64(index) : 0;
}

std::string lenient_text(const Statement& row, int index) {
    auto text = columns::text(row, index);
    return text ? std::move(*text) : std::string();
}

// The manuscript id must be ?1 in the SQL given here. Further parameters are left to the caller,
// as read_analysis_manuscript_row does with ?2.
Expected<Statement> prepare_for_manuscript(sqlite3* connection, std::string_view sql,
                                           const std::string& manuscript_id) {
    auto statement = Statement::prepare(connection, sql);
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, manuscript_id); !bound) return bound.error();
    return statement;
}

using SceneMap = std::unordered_map<std::string, std::vector<std::string>>;

// Loads the links of the whole manuscript in one query, so that build_scene_payloads needs no
// query per scene. The sort is by scene only: the order of names within a scene is not fixed by
// it, and repeated names are not filtered out.
Expected<SceneMap> read_scene_map(sqlite3* connection, const std::string& manuscript_id) {
    auto statement = prepare_for_manuscript(connection,
                                            "SELECT sc.scene_id, c.canonical_name FROM scene_characters sc "
                                            "JOIN characters c ON c.id = sc.character_id "
                                            "WHERE c.manuscript_id = ?1 AND c.nlp_verified = 1 ORDER BY sc.scene_id",
                                            manuscript_id);
    if (!statement) return statement.error();
    SceneMap names_by_scene;
    while (true) {
        auto stepped = statement->step();
        if (!stepped) return stepped.error();
        if (*stepped == StepResult::Done) return names_by_scene;
        std::string scene_id, name;
        PELMORA_READ_COLUMN(scene_id, text, *statement, 0);
        PELMORA_READ_COLUMN(name, text, *statement, 1);
        names_by_scene[scene_id].push_back(std::move(name));
    }
}

// Adds each searched character whose terms occur in the scene's text.
void add_characters_found_in_text(std::vector<std::string>& names, const std::string& content,
                                  const SearchList& search) {
    if (search.empty()) return;
    // Lowercased once per scene for all characters. The terms must already be in lower case, as
    // aliases_for_search makes them, since the search itself compares bytes.
    const std::string lowered = to_lower_unicode(content);
    for (const auto& [name, terms] : search) {
        // A name already linked to the scene is skipped, so the search never enters it a second
        // time.
        if (contains_name(names, name)) continue;
        bool found = std::any_of(terms.begin(), terms.end(),
                                 [&](const std::string& term) { return lowered.find(term) != std::string::npos; });
        if (found) names.push_back(name);
    }
}

}  // namespace

// The owner is part of the condition, so a manuscript of another user gives the same NotFound
// error as one that does not exist.
Expected<AnalysisManuscriptRow> read_analysis_manuscript_row(sqlite3* connection, const std::string& manuscript_id,
                                                             const std::string& user_sub) {
    auto statement = prepare_for_manuscript(connection,
                                            "SELECT title, author, language_code, word_count, version_hash, "
                                            "narrative_perspective, narrator_name FROM manuscripts "
                                            "WHERE id = ?1 AND user_sub = ?2",
                                            manuscript_id);
    if (!statement) return statement.error();
    if (auto bound = statement->bind(2, user_sub); !bound) return bound.error();
    auto stepped = statement->step();
    if (!stepped) return stepped.error();
    if (*stepped == StepResult::Done) return make_error(texts::kQueryReturnedNoRows, ErrorKind::NotFound);
    AnalysisManuscriptRow row;
    PELMORA_READ_COLUMN(row.title, text, *statement, 0);
    PELMORA_READ_COLUMN(row.author, optional_text, *statement, 1);
    PELMORA_READ_COLUMN(row.language_code, optional_text, *statement, 2);
    PELMORA_READ_COLUMN(row.word_count, optional_integer, *statement, 3);
    PELMORA_READ_COLUMN(row.version_hash, optional_text, *statement, 4);
    PELMORA_READ_COLUMN(row.narrative_perspective, optional_text, *statement, 5);
    PELMORA_READ_COLUMN(row.narrator_name, optional_text, *statement, 6);
    return row;
}

// A NULL and an empty language code are refused alike. The returned value is what
// assemble_analysis_request takes as `language`, so the payload does not depend on the optional
// column.
Expected<std::string> require_language(const AnalysisManuscriptRow& row) {
    if (!row.language_code || row.language_code->empty()) return make_error(texts::kLanguageNotDetected);
    return *row.language_code;
}

std::vector<std::string> split_aliases(std::string_view aliases) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = aliases.find(',', start);
        // With no comma left, npos is passed as the length and takes the rest of the text. For
        // "Al, ,Bo" the pieces are "Al", " " and "Bo", and the blank one is dropped after
        // trimming. After a trailing comma `start` equals the size, which substr accepts and
        // answers with an empty piece.
        std::string piece = trim_unicode(aliases.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!piece.empty()) pieces.push_back(std::move(piece));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

Expected<std::vector<AnalysisCharacterPayload>> build_character_payloads(sqlite3* connection,
                                                                         const std::string& manuscript_id) {
    auto statement = prepare_for_manuscript(connection,
                                            "SELECT canonical_name, aliases, total_appearances FROM characters "
                                            "WHERE manuscript_id = ?1 AND nlp_verified = 1 "
                                            "ORDER BY total_appearances DESC",
                                            manuscript_id);
    if (!statement) return statement.error();
    std::vector<AnalysisCharacterPayload> characters;
    while (true) {
        auto stepped = statement->step();
        if (!stepped) return stepped.error();
        if (*stepped == StepResult::Done) return characters;
        AnalysisCharacterPayload character;
        std::optional<std::string> aliases;
        PELMORA_READ_COLUMN(character.name, text, *statement, 0);
        PELMORA_READ_COLUMN(aliases, optional_text, *statement, 1);
        // A NULL column leaves the list unset, while an empty text gives a list with no entries.
        // The difference matters later: recount_zero_appearances passes over characters whose list
        // is unset.
        if (aliases) character.aliases = split_aliases(*aliases);
        // A NULL count becomes 0 here, which also puts the character among those searched for in
        // the scene texts.
        character.total_appearances = lenient_integer(*statement, 2);
        characters.push_back(std::move(character));
    }
}

std::vector<std::string> aliases_for_search(std::string_view name_or_alias) {
    std::string lowered = to_lower_unicode(trim_unicode(name_or_alias));
    std::vector<std::string> terms{lowered};
    for (std::string_view article : kLeadingArticles) {
        // The size test keeps the index in range and makes sure something follows the space. "The
        // Doctor" gives "the doctor" and "doctor". "Theo" stays whole, because an "o" and not a
        // space follows "the". "An Apple" passes over "a" for the same reason and is cut at "an".
        // Only one article is removed.
        if (lowered.size() > article.size() + 1 && lowered.starts_with(article) &&
            lowered[article.size()] == ' ') {
            terms.push_back(lowered.substr(article.size() + 1));
            break;
        }
    }
    return terms;
}

// Pairs the name as stored, which goes into the scene's character list, with the lowercased terms
// that find it. "The Doctor" with the alias "Doc" gives the terms "the doctor", "doctor" and
// "doc", and any one of them is enough. Characters with a count other than 0 are left out.
SearchList zero_appearance_search_terms(const std::vector<AnalysisCharacterPayload>& characters) {
    SearchList search;
    for (const auto& character : characters) {
        if (character.total_appearances != 0) continue;
        std::vector<std::string> terms = aliases_for_search(character.name);
        if (character.aliases) {
            for (const auto& alias : *character.aliases) {
                auto alias_terms = aliases_for_search(alias);
                terms.insert(terms.end(), alias_terms.begin(), alias_terms.end());
            }
        }
        search.emplace_back(character.name, std::move(terms));
    }
    return search;
}

Expected<std::vector<AnalysisScenePayload>> build_scene_payloads(sqlite3* connection,
                                                                 const std::string& manuscript_id,
                                                                 const SearchList& search) {
    auto names_by_scene = read_scene_map(connection, manuscript_id);
    if (!names_by_scene) return names_by_scene.error();
    auto statement = prepare_for_manuscript(connection,
                                            "SELECT id, chapter_number, scene_number, position, title, word_count, "
                                            "synopsis, COALESCE(content, content_preview, '') FROM scenes "
                                            "WHERE manuscript_id = ?1 ORDER BY position",
                                            manuscript_id);
    if (!statement) return statement.error();
    std::vector<AnalysisScenePayload> scenes;
    while (true) {
        auto stepped = statement->step();
        if (!stepped) return stepped.error();
        if (*stepped == StepResult::Done) return scenes;
        std::string scene_id;
        std::optional<int64_t> chapter_number;
        AnalysisScenePayload scene;
        PELMORA_READ_COLUMN(scene_id, text, *statement, 0);
        PELMORA_READ_COLUMN(chapter_number, optional_integer, *statement, 1);
        PELMORA_READ_COLUMN(scene.scene_number, optional_integer, *statement, 2);
        scene.position = lenient_integer(*statement, 3);
        PELMORA_READ_COLUMN(scene.title, optional_text, *statement, 4);
        PELMORA_READ_COLUMN(scene.word_count, optional_integer, *statement, 5);
        PELMORA_READ_COLUMN(scene.synopsis, optional_text, *statement, 6);
        scene.content = lenient_text(*statement, 7);
        // A scene without a chapter number is sent as part of chapter 1.
        scene.chapter = chapter_number.value_or(1);
        if (auto linked = names_by_scene->find(scene_id); linked != names_by_scene->end()) {
            // The list is moved out to avoid a copy, and the entry is erased so that the emptied
            // list cannot be picked up again. A scene without links starts with no names.
            scene.characters = std::move(linked->second);
            names_by_scene->erase(linked);
        }
        // Must follow the assignment of the linked names, which would overwrite anything found
        // earlier and which the search needs in order to skip names already there.
        add_characters_found_in_text(scene.characters, scene.content, search);
        scenes.push_back(std::move(scene));
    }
}

// Counts scenes and not mentions: a name listed twice in one scene still adds 1.
int64_t count_scenes_with_character(const std::vector<AnalysisScenePayload>& scenes, const std::string& name) {
    return std::count_if(scenes.begin(), scenes.end(),
                         [&](const AnalysisScenePayload& scene) { return contains_name(scene.characters, name); });
}

void recount_zero_appearances(std::vector<AnalysisCharacterPayload>& characters,
                              const std::vector<AnalysisScenePayload>& scenes) {
    for (auto& character : characters) {
        // A character without an alias column keeps its stored 0 even when
        // the search placed it in scenes.
        if (character.total_appearances != 0 || !character.aliases) continue;
        // A character with aliases, a stored 0 and its name in three scenes gets 3; one found
        // nowhere stays at 0. This relies on scene lists that already hold the names found by the
        // search.
        character.total_appearances = count_scenes_with_character(scenes, character.name);
    }
}

// Treats the narrator as present in every scene. A missing name goes to the front of the list,
// while one already listed keeps its place. If no character has exactly this name, the scenes
// still receive it but no character entry is added.
void apply_narrator(const std::string& narrator_name, std::vector<AnalysisCharacterPayload>& characters,
                    std::vector<AnalysisScenePayload>& scenes) {
    for (auto& scene : scenes) {
        if (!contains_name(scene.characters, narrator_name)) {
            scene.characters.insert(scene.characters.begin(), narrator_name);
        }
    }
    for (auto& character : characters) {
        // Overwrites a stored count as well as a 0, so the total agrees with the scene lists
        // completed above.
        if (character.name == narrator_name) character.total_appearances = static_cast<int64_t>(scenes.size());
    }
}

Expected<AnalysisRequestPayload> assemble_analysis_request(sqlite3* connection, const std::string& manuscript_id,
                                                           const AnalysisManuscriptRow& row,
                                                           const std::string& language) {
    AnalysisRequestPayload payload;
    // The values are matched to the payload's members by position, so their order here must follow
    // the order of declaration.
    payload.manuscript = AnalysisManuscriptPayload{row.title,        row.author,
                                                   language,         row.word_count,
                                                   row.version_hash, row.narrative_perspective,
                                                   row.narrator_name};
    auto characters = build_character_payloads(connection, manuscript_id);
    if (!characters) return characters.error();
    payload.characters = std::move(*characters);
    // The search terms have to be taken before the recount below, which may change the zeros that
    // select them.
    auto scenes = build_scene_payloads(connection, manuscript_id, zero_appearance_search_terms(payload.characters));
    if (!scenes) return scenes.error();
    payload.scenes = std::move(*scenes);
    recount_zero_appearances(payload.characters, payload.scenes);
    return payload;
}

}  // namespace pelmora::service
