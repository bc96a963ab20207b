// Commands on whole manuscripts of the signed-in writer.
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

// Sorted by import time, newest first. Listing also writes: rows whose owner is the empty text are
// given to the caller first.
Expected<std::vector<Manuscript>> get_manuscripts(DbState& db, auth::AuthStateWrapper& auth);
// Absent for an unknown id and for another account's manuscript alike.
Expected<std::optional<Manuscript>> get_manuscript(DbState& db, auth::AuthStateWrapper& auth, const std::string& id);
Expected<void> update_manuscript(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id,
                                 const std::string& title, const std::optional<std::string>& author);
Expected<void> set_narrator(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id,
                            const std::optional<std::string>& narrator_name);
// The rows are committed as deleted before the stored copy is touched, so an error can mean that
// only the copy remains.
Expected<void> delete_manuscript(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                 const std::string& id);

}  // namespace pelmora
