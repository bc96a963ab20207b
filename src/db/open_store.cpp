#include "db/open_store.hpp"

#include <sqlite3.h>

#include <system_error>

#include "db/schema.hpp"
#include "db/statement.hpp"

namespace pelmora {

Expected<void> apply_column_additions(sqlite3* connection) {
    for (auto addition : schema::kColumnAdditions) {
        auto added = execute_batch(connection, addition);
        // A column that is already there is the normal case on every start
        // after the first. Anything else (read-only, full or locked file)
        // would leave the schema half-migrated, so it stops start-up.
        if (!added && added.error().message.find("duplicate column name") != 0) return added.error();
    }
    return {};
}

Expected<Connection> open_store(const std::filesystem::path& data_dir) {
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    if (error) return make_error(error.message() + ": " + data_dir.string());
    // The non-throwing form: start-up runs on the GUI thread, where an
    // exception would end the process instead of reporting the failure.
    const bool is_directory = std::filesystem::is_directory(data_dir, error);
    if (error) return make_error(error.message() + ": " + data_dir.string());
    if (!is_directory) {
        return make_error(std::make_error_code(std::errc::not_a_directory).message() + ": " + data_dir.string());
    }

    const auto path = (data_dir / kDatabaseFileName).string();
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                      SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Connection connection(raw);
    if (code != SQLITE_OK) {
        return make_error(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code), ErrorKind::Database);
    }
    sqlite3_busy_timeout(connection.get(), 5000);

    if (auto pragmas = execute_batch(connection.get(), schema::kPragmaBatch); !pragmas) return pragmas.error();
    if (auto tables = execute_batch(connection.get(), schema::kCreationBatch); !tables) return tables.error();
    if (auto additions = apply_column_additions(connection.get()); !additions) return additions.error();
    return connection;
}

}  // namespace pelmora
