// Opens (creating when missing) the manuscript store and brings its schema up
// to date: the start-up steps that need nothing of the window.
#pragma once

#include <filesystem>

#include "common/expected.hpp"
#include "db/db_state.hpp"

namespace pelmora {

inline constexpr const char* kDatabaseFileName = "pelmora.db";

// Creates `data_dir` with its parents, opens "pelmora.db" inside it, runs the
// pragma batch, the creation batch and the column additions. Fails with the
// file system's or SQLite's text.
Expected<Connection> open_store(const std::filesystem::path& data_dir);

// The column additions alone, for a connection that is already open.
Expected<void> apply_column_additions(sqlite3* connection);

}  // namespace pelmora
