// Ownership lookups shared by the store commands. Each account sees only the
// rows of its own manuscripts: an id of another account's data is answered
// exactly like an id that names nothing. Call these while holding the
// database lock, in the same hold as the statements they guard.
#pragma once

#include <optional>
#include <string>

#include "common/expected.hpp"

struct sqlite3;

namespace pelmora {

// True when `manuscript_id` names a manuscript whose owner is `user_sub`.
Expected<bool> is_owned_manuscript(sqlite3* connection, const std::string& manuscript_id,
                                   const std::string& user_sub);

// The manuscript of `character_id` when that manuscript is owned by
// `user_sub`; absent for an unknown character or another account's.
Expected<std::optional<std::string>> owned_character_manuscript(sqlite3* connection, const std::string& character_id,
                                                                const std::string& user_sub);

}  // namespace pelmora
