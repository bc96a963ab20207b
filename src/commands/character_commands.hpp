// Commands on the scenes and characters of one manuscript.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"
#include "host/app_handle.hpp"
#include "models/records.hpp"

namespace pelmora {

Expected<std::vector<Scene>> get_scenes(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id);
Expected<std::vector<Character>> get_characters(DbState& db, auth::AuthStateWrapper& auth,
                                                const std::string& manuscript_id);
Expected<std::vector<SceneCharacter>> get_scene_characters(DbState& db, auth::AuthStateWrapper& auth,
                                                           const std::string& manuscript_id);
// A pair with three scenes in common gives one row with the count 3; a pair with none gives no
// row.
Expected<std::vector<CharacterConnection>> get_character_connections(DbState& db, auth::AuthStateWrapper& auth,
                                                                     const std::string& manuscript_id);
// `app` serves only for its clock. A blank name is an error, and so is a manuscript that is not
// the user's, which the reads above answer with an empty list.
Expected<Character> add_character(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                  const std::string& manuscript_id, const std::string& name,
                                  const std::optional<std::string>& aliases);
Expected<void> delete_character(DbState& db, auth::AuthStateWrapper& auth, const std::string& character_id);
// The order of the ids matters: the source row goes, the target keeps its own name and aliases,
// and totals of 5 and 3 become 8.
Expected<void> merge_characters(DbState& db, auth::AuthStateWrapper& auth, const std::string& source_id,
                                const std::string& target_id);
// Approval also erases the stored snippets.
Expected<void> approve_character(DbState& db, auth::AuthStateWrapper& auth, const std::string& character_id);

}  // namespace pelmora
