// The read commands of a manuscript's scenes, characters, scene links and
// character connections. Another account's manuscript reads as empty.
#include "commands/character_commands.hpp"

#include "commands/owned_rows.hpp"
#include "db/record_rows.hpp"
#include "db/statement.hpp"

namespace pelmora {
namespace {

// Runs `sql` with ?1 = `manuscript_id` and reads every row with `reader`,
// when the manuscript is the signed-in user's; an empty list otherwise.
template <typename Record>
Expected<std::vector<Record>> list_of_owned_manuscript(DbState& db, auth::AuthStateWrapper& auth,
                                                       const std::string& manuscript_id, const std::string& sql) {
    using Rows = std::vector<Record>;
    return with_owned_manuscript<Rows>(db, auth, manuscript_id, [&](sqlite3* handle) -> Expected<Rows> {
        auto statement = Statement::prepare(handle, sql);
        if (!statement) return statement.error();
        if (auto bound = statement->bind(1, manuscript_id); !bound) return bound.error();
        return read_rows<Record>(*statement);
    });
}

}  // namespace

Expected<std::vector<Scene>> get_scenes(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id) {
    // The full text stays in the store; the interface sees the preview only.
    return list_of_owned_manuscript<Scene>(
        db, auth, manuscript_id,
        "SELECT " + select_columns<Scene>() + " FROM scenes WHERE manuscript_id = ?1 ORDER BY position");
}

Expected<std::vector<Character>> get_characters(DbState& db, auth::AuthStateWrapper& auth,
                                                const std::string& manuscript_id) {
    // Most appearances first; SQLite sorts a NULL total after every number.
    return list_of_owned_manuscript<Character>(db, auth, manuscript_id,
                                               "SELECT " + select_columns<Character>() +
                                                   " FROM characters WHERE manuscript_id = ?1 "
                                                   "ORDER BY total_appearances DESC");
}

Expected<std::vector<SceneCharacter>> get_scene_characters(DbState& db, auth::AuthStateWrapper& auth,
                                                           const std::string& manuscript_id) {
    // Matched through the character; ordered by the scene id's text, which is
    // not the manuscript's order of scenes.
    return list_of_owned_manuscript<SceneCharacter>(
        db, auth, manuscript_id,
        "SELECT sc.scene_id, sc.character_id, c.canonical_name "
        "FROM scene_characters sc JOIN characters c ON c.id = sc.character_id "
        "WHERE c.manuscript_id = ?1 ORDER BY sc.scene_id");
}

Expected<std::vector<CharacterConnection>> get_character_connections(DbState& db, auth::AuthStateWrapper& auth,
                                                                     const std::string& manuscript_id) {
    // "<" pairs each two characters once, the smaller id first, and never a
    // character with itself.
    return list_of_owned_manuscript<CharacterConnection>(
        db, auth, manuscript_id,
        "SELECT sc1.character_id, sc2.character_id, COUNT(*) as shared_scene_count "
        "FROM scene_characters sc1 JOIN scene_characters sc2 "
        "ON sc1.scene_id = sc2.scene_id AND sc1.character_id < sc2.character_id "
        "WHERE sc1.character_id IN (SELECT id FROM characters WHERE manuscript_id = ?1) "
        "GROUP BY sc1.character_id, sc2.character_id");
}

}  // namespace pelmora
