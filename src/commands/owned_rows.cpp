/*
 * Answers who owns a row by letting SQL match the id and the account together, so a row of another
 * account and a missing row both come back as no row. A database failure stays an error and is not
 * turned into "not owned".
 */
#include "commands/owned_rows.hpp"

#include "db/column_reader.hpp"
#include "db/statement.hpp"

namespace pelmora {

Expected<bool> is_owned_manuscript(sqlite3* connection, const std::string& manuscript_id,
                                   const std::string& user_sub) {
    auto statement = Statement::prepare(connection, "SELECT 1 FROM manuscripts WHERE id = ?1 AND user_sub = ?2");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, manuscript_id, user_sub); !bound) return bound.error();
    auto stepped = statement->step();
    if (!stepped) return stepped.error();
    // Only the presence of a row counts; the selected 1 is never read.
    return *stepped == StepResult::Row;
}

Expected<std::optional<std::string>> owned_character_manuscript(sqlite3* connection, const std::string& character_id,
                                                                const std::string& user_sub) {
    // The character's owner is found through its manuscript, so the join decides ownership.
    auto statement = Statement::prepare(connection,
                                        "SELECT c.manuscript_id FROM characters c "
                                        "JOIN manuscripts m ON m.id = c.manuscript_id "
                                        "WHERE c.id = ?1 AND m.user_sub = ?2");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, character_id, user_sub); !bound) return bound.error();
    auto stepped = statement->step();
    if (!stepped) return stepped.error();
    // No row is a successful answer holding an absent id, distinct from the error returns above.
    if (*stepped == StepResult::Done) return std::optional<std::string>();
    auto manuscript_id = columns::text(*statement, 0);
    if (!manuscript_id) return manuscript_id.error();
    return std::optional<std::string>(std::move(*manuscript_id));
}

}  // namespace pelmora
