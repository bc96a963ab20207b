// Ownership lookups shared by the store commands. Each account sees only the
// rows of its own manuscripts: an id of another account's data is answered
// exactly like an id that names nothing. Call the lookups while holding the
// database lock, in the same hold as the statements they guard; the
// with_owned_* helpers take the lock themselves.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"

struct sqlite3;

namespace pelmora {

// True when `manuscript_id` names a manuscript whose owner is `user_sub`.
Expected<bool> is_owned_manuscript(sqlite3* connection, const std::string& manuscript_id,
                                   const std::string& user_sub);

// The manuscript of `character_id` when that manuscript is owned by
// `user_sub`; absent for an unknown character or another account's.
Expected<std::optional<std::string>> owned_character_manuscript(sqlite3* connection, const std::string& character_id,
                                                                const std::string& user_sub);

// Runs `body(connection)`, which returns Expected<Value>, under the database
// lock when `manuscript_id` names one of the signed-in user's manuscripts.
// Otherwise the body does not run and the answer is an empty Value (no rows,
// no cached analysis, nothing done). Signed out: the signed-out error.
template <typename Value, typename Body>
Expected<Value> with_owned_manuscript(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id,
                                      Body&& body) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    auto connection = db.connection.lock();
    if (!connection) return connection.error();
    sqlite3* handle = (*connection)->get();
    auto owned = is_owned_manuscript(handle, manuscript_id, *user);
    if (!owned) return owned.error();
    if (!*owned) {
        if constexpr (std::is_void_v<Value>) {
            return {};
        } else {
            return Value{};
        }
    }
    return body(handle);
}

// Runs `body(connection)` under the database lock when `character_id` names
// a character of one of the signed-in user's manuscripts; otherwise nothing
// is done and the answer is success.
template <typename Body>
Expected<void> with_owned_character(DbState& db, auth::AuthStateWrapper& auth, const std::string& character_id,
                                    Body&& body) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    auto connection = db.connection.lock();
    if (!connection) return connection.error();
    sqlite3* handle = (*connection)->get();
    auto manuscript_id = owned_character_manuscript(handle, character_id, *user);
    if (!manuscript_id) return manuscript_id.error();
    if (!*manuscript_id) return {};
    return body(handle);
}

}  // namespace pelmora
