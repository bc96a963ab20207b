// The commands on whole manuscripts. Each one first asks who is signed in and
// then acts only on that account's rows.
#include "commands/manuscript_commands.hpp"

#include <fmt/format.h>

#include <string_view>

#include "common/unicode_text.hpp"
#include "db/column_reader.hpp"
#include "db/record_rows.hpp"
#include "db/statement.hpp"
#include "import/stored_copy_removal.hpp"

namespace pelmora {
namespace {

// The stored copy of a deleted manuscript: absent when the manuscript is not
// the user's (nothing is deleted then), holding a null path when it has none.
using DeletedCopy = std::optional<std::optional<std::string>>;

Expected<DeletedCopy> delete_manuscript_rows(sqlite3* connection, const std::string& id, const std::string& user) {
    auto lookup = Statement::prepare(connection, "SELECT file_path FROM manuscripts WHERE id = ?1 AND user_sub = ?2");
    if (!lookup) return lookup.error();
    if (auto bound = bind_all(*lookup, id, user); !bound) return bound.error();
    auto stepped = lookup->step();
    if (!stepped) return stepped.error();
    if (*stepped == StepResult::Done) return DeletedCopy();
    auto file_path = columns::optional_text(*lookup, 0);
    if (!file_path) return file_path.error();

    // Children first: links refer to scenes and characters, characters to
    // scenes, scenes, stored analyses, kept jobs and reservations to the manuscript. With
    // foreign keys enforced any other order fails.
    static constexpr std::string_view kChildDeletes[] = {
        "DELETE FROM scene_characters WHERE scene_id IN (SELECT id FROM scenes WHERE manuscript_id = ?1)",
        "DELETE FROM analysis_cache WHERE manuscript_id = ?1",
        "DELETE FROM analysis_jobs WHERE manuscript_id = ?1",
        "DELETE FROM analysis_reservations WHERE manuscript_id = ?1",
        "DELETE FROM characters WHERE manuscript_id = ?1",
        "DELETE FROM scenes WHERE manuscript_id = ?1",
    };
    auto transaction = Transaction::begin(connection);
    if (!transaction) return transaction.error();
    for (auto sql : kChildDeletes) {
        if (auto deleted = execute(connection, sql, id); !deleted) return deleted.error();
    }
    if (auto deleted = execute(connection, "DELETE FROM manuscripts WHERE id = ?1 AND user_sub = ?2", id, user);
        !deleted) {
        return deleted.error();
    }
    if (auto committed = transaction->commit(); !committed) return committed.error();
    return DeletedCopy(std::move(*file_path));
}

}  // namespace

Expected<std::vector<Manuscript>> get_manuscripts(DbState& db, auth::AuthStateWrapper& auth) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    auto connection = db.connection.lock();
    if (!connection) return connection.error();
    sqlite3* handle = (*connection)->get();

    // Rows from before accounts existed go to whoever lists first; a failure
    // here must not hide the list.
    (void)execute(handle, "UPDATE manuscripts SET user_sub = ?1 WHERE user_sub = ''", *user);

    auto statement = Statement::prepare(
        handle, fmt::format("SELECT {} FROM manuscripts WHERE user_sub = ?1 ORDER BY imported_at DESC",
                            select_columns<Manuscript>()));
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, *user); !bound) return bound.error();
    return read_rows<Manuscript>(*statement);
}

Expected<std::optional<Manuscript>> get_manuscript(DbState& db, auth::AuthStateWrapper& auth, const std::string& id) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    auto connection = db.connection.lock();
    if (!connection) return connection.error();

    // Only the listing adopts rows without an owner; here they stay unseen.
    auto statement = Statement::prepare(
        (*connection)->get(),
        fmt::format("SELECT {} FROM manuscripts WHERE id = ?1 AND user_sub = ?2", select_columns<Manuscript>()));
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, id, *user); !bound) return bound.error();
    return read_optional_row<Manuscript>(*statement);
}

Expected<void> update_manuscript(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id,
                                 const std::string& title, const std::optional<std::string>& author) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    // A blank author becomes the empty text, not NULL: the writer cleared the
    // field, which differs from never having filled it.
    const std::string trimmed_title = trim_unicode(title);
    const std::optional<std::string> trimmed_author =
        author ? std::optional<std::string>(trim_unicode(*author)) : std::nullopt;

    auto connection = db.connection.lock();
    if (!connection) return connection.error();
    return execute((*connection)->get(),
                   "UPDATE manuscripts SET title = ?1, author = ?2 WHERE id = ?3 AND user_sub = ?4", trimmed_title,
                   trimmed_author, manuscript_id, *user);
}

Expected<void> set_narrator(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id,
                            const std::optional<std::string>& narrator_name) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    auto connection = db.connection.lock();
    if (!connection) return connection.error();
    // The name is kept exactly as typed; null clears it.
    return execute((*connection)->get(), "UPDATE manuscripts SET narrator_name = ?1 WHERE id = ?2 AND user_sub = ?3",
                   narrator_name, manuscript_id, *user);
}

Expected<void> delete_manuscript(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                 const std::string& id) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();

    DeletedCopy deleted;
    {
        auto connection = db.connection.lock();
        if (!connection) return connection.error();
        auto rows = delete_manuscript_rows((*connection)->get(), id, *user);
        if (!rows) return rows.error();
        deleted = std::move(*rows);
    }

    // The lock is released before touching files, so a large package folder
    // does not hold up every other command.
    if (!deleted || !*deleted) return {};
    auto removed = import::remove_stored_copy(app.data_dir / "manuscripts", **deleted);
    // The rows are gone, but the writer must not be told the copy is too.
    // Whatever stays has no row now, so the next start clears it.
    if (!removed) {
        return make_error(fmt::format("The manuscript is deleted, but its stored copy could not be removed: {}",
                                      removed.error().message));
    }
    return {};
}

}  // namespace pelmora
