#include "commands/manuscript_commands.hpp"

#include "commands/not_implemented.hpp"
#include "db/row_readers.hpp"
#include "db/statement.hpp"

namespace pelmora {

Expected<std::vector<Manuscript>> get_manuscripts(DbState& db, AuthStateWrapper& auth) {
    auto user = require_user_sub(auth);
    if (!user) return user.error();
    auto connection = db.connection.lock();
    if (!connection) return connection.error();
    sqlite3* handle = (*connection)->get();

    // Rows from before accounts existed go to whoever lists first; a failure
    // here must not hide the list.
    (void)execute(handle, "UPDATE manuscripts SET user_sub = ?1 WHERE user_sub = ''", *user);

    auto statement = Statement::prepare(
        handle,
        "SELECT id, title, author, file_path, file_format, word_count, language_code, version_hash, imported_at, "
        "last_modified_at, narrative_perspective, narrator_name FROM manuscripts WHERE user_sub = ?1 "
        "ORDER BY imported_at DESC");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, *user); !bound) return bound.error();
    return read_rows(*statement, read_manuscript_row);
}

Expected<std::optional<Manuscript>> get_manuscript(DbState&, AuthStateWrapper&, const std::string&) {
    return not_implemented("get_manuscript");
}
Expected<void> update_manuscript(DbState&, AuthStateWrapper&, const std::string&, const std::string&,
                                 const std::optional<std::string>&) {
    return not_implemented("update_manuscript");
}
Expected<void> set_narrator(DbState&, AuthStateWrapper&, const std::string&, const std::optional<std::string>&) {
    return not_implemented("set_narrator");
}
Expected<void> delete_manuscript(const AppHandle&, DbState&, AuthStateWrapper&, const std::string&) {
    return not_implemented("delete_manuscript");
}

}  // namespace pelmora
