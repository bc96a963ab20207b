// Opening the store: a fresh store, a store from an earlier version, a second
// start, and the failures that end start-up.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <set>

#include "db/open_store.hpp"
#include "db/statement.hpp"
#include "support/temp_dir.hpp"

namespace pelmora {
namespace {

using testing::TempDir;

std::set<std::string> columns_of(sqlite3* connection, const std::string& table) {
    auto statement = Statement::prepare(connection, "SELECT name FROM pragma_table_info(?1)");
    // EXPECT is used because a fatal ASSERT returns without a value and so can't be used in a
    // function that returns one.
    EXPECT_TRUE(statement.has_value());
    EXPECT_TRUE(statement->bind(1, table).has_value());
    std::set<std::string> names;
    while (*statement->step() == StepResult::Row) names.insert(statement->column_text(0));
    return names;
}

// Joins the stored SQL of the schema objects, sorted by name so that two dumps can be compared as
// text. SQLite rewrites a table's stored SQL when a column is added, so a repeated addition would
// show up here.
std::string schema_dump(sqlite3* connection) {
    auto statement = Statement::prepare(connection, "SELECT sql FROM sqlite_master ORDER BY name");
    std::string dump;
    while (*statement->step() == StepResult::Row) dump += statement->column_text(0) + "\n";
    return dump;
}

// These sets are compared for equality, so an extra column fails as surely as a missing one. The
// fresh store and the upgraded store are both held to this one map: a new column has to reach both
// kinds of store and be entered here.
const std::map<std::string, std::set<std::string>> kExpectedColumns = {
    {"manuscripts",
     {"id", "title", "author", "file_path", "file_format", "word_count", "language_code", "version_hash",
      "imported_at", "last_modified_at", "narrative_perspective", "narrator_name", "user_sub"}},
    {"scenes",
     {"id", "manuscript_id", "chapter_number", "scene_number", "position", "title", "content_preview", "word_count",
      "location", "timeline_marker", "synopsis", "content"}},
    {"characters",
     {"id", "manuscript_id", "canonical_name", "aliases", "archetype", "first_scene_id", "last_scene_id",
      "total_appearances", "extracted_at", "confidence", "nlp_verified", "context_snippets"}},
    {"scene_characters", {"scene_id", "character_id"}},
    {"analysis_cache",
     {"id", "manuscript_id", "version_hash", "character_analyses", "timeline_analysis", "dialogue_analysis",
      "plot_thread_analysis", "full_report", "prompt_version", "generated_at", "credits_used", "analysis_type",
      "continuity_errors", "deep_recommended", "show_tell_instances", "on_the_nose_dialogue", "pacing_map",
      "thematic_analysis", "dead_weight_scenes", "pov_breaks", "idempotency_key"}},
    {"analysis_jobs",
     {"manuscript_id", "version_hash", "analysis_type", "job_id", "replaces", "submitted_at", "idempotency_key"}},
    {"analysis_reservations",
     {"manuscript_id", "version_hash", "analysis_type", "idempotency_key", "replaces", "request_json", "reserved_at",
      "owner", "claimed_at"}},
};

TEST(OpenStore, FreshStoreHasEveryTableAndColumnInWalMode) {
    TempDir dir;
    // Neither "nested" nor the folder below it exists yet, so open_store has to create the whole
    // path.
    auto data_dir = dir.path() / "nested" / "com.pelmora.desktop";
    auto connection = open_store(data_dir);
    ASSERT_TRUE(connection.has_value()) << connection.error().message;
    for (const auto& [table, columns] : kExpectedColumns) {
        EXPECT_EQ(columns_of(connection->get(), table), columns) << table;
    }
    auto mode = Statement::prepare(connection->get(), "PRAGMA journal_mode");
    ASSERT_EQ(*mode->step(), StepResult::Row);
    EXPECT_EQ(mode->column_text(0), "wal");
    // SQLite keeps this setting per connection and not in the file, so it has to be switched on at
    // each opening. WAL mode, by contrast, is recorded in the database file.
    auto keys = Statement::prepare(connection->get(), "PRAGMA foreign_keys");
    ASSERT_EQ(*keys->step(), StepResult::Row);
    EXPECT_EQ(keys->column_int64(0), 1);
    EXPECT_TRUE(std::filesystem::exists(data_dir / "pelmora.db"));
}

TEST(OpenStore, SecondStartChangesNothing) {
    TempDir dir;
    // Declared outside the block because it must outlive the first connection, which is closed
    // before the store is opened again.
    std::string first;
    {
        auto connection = open_store(dir.path());
        ASSERT_TRUE(connection.has_value());
        first = schema_dump(connection->get());
    }
    auto again = open_store(dir.path());
    ASSERT_TRUE(again.has_value()) << again.error().message;
    EXPECT_EQ(schema_dump(again->get()), first);
}

// A store written before accounts, confidence and typed analyses existed.
constexpr const char* kOldSchema = R"sql(
CREATE TABLE manuscripts (id TEXT PRIMARY KEY, title TEXT NOT NULL, author TEXT, file_path TEXT,
  file_format TEXT CHECK(file_format IN ('scriv', 'docx')), word_count INTEGER, language_code TEXT,
  version_hash TEXT, imported_at DATETIME, last_modified_at DATETIME);
CREATE TABLE scenes (id TEXT PRIMARY KEY, manuscript_id TEXT REFERENCES manuscripts(id), chapter_number INTEGER,
  scene_number INTEGER, position INTEGER, title TEXT, content_preview TEXT, word_count INTEGER, location TEXT,
  timeline_marker TEXT);
CREATE TABLE characters (id TEXT PRIMARY KEY, manuscript_id TEXT REFERENCES manuscripts(id),
  canonical_name TEXT NOT NULL, aliases TEXT, archetype TEXT, first_scene_id TEXT, last_scene_id TEXT,
  total_appearances INTEGER, extracted_at DATETIME);
CREATE TABLE scene_characters (scene_id TEXT, character_id TEXT, PRIMARY KEY (scene_id, character_id));
CREATE TABLE analysis_cache (id TEXT PRIMARY KEY, manuscript_id TEXT, version_hash TEXT, character_analyses TEXT,
  timeline_analysis TEXT, dialogue_analysis TEXT, plot_thread_analysis TEXT, full_report TEXT,
  prompt_version TEXT, generated_at DATETIME, credits_used INTEGER);
INSERT INTO manuscripts (id, title) VALUES ('m1', 'Old Book');
INSERT INTO scenes (id, manuscript_id) VALUES ('s1', 'm1');
INSERT INTO characters (id, manuscript_id, canonical_name) VALUES ('c1', 'm1', 'Anna');
INSERT INTO analysis_cache (id, manuscript_id) VALUES ('a1', 'm1');
)sql";

// The old tables already exist, so creating tables only where they are missing would leave them
// short of columns; these have to be added one by one. The old schema also lacks analysis_jobs and
// analysis_reservations entirely, and the shared column map requires them as well.
TEST(OpenStore, OlderStoreGainsMissingColumnsWithTheirDefaults) {
    TempDir dir;
    {
        // sqlite3_open creates the file under the name open_store looks for. The handle passes to
        // a Connection whose scope ends with the block, before open_store opens the same file.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / "pelmora.db").c_str(), &raw), SQLITE_OK);
        Connection old(raw);
        ASSERT_TRUE(execute_batch(old.get(), kOldSchema).has_value());
    }
    auto connection = open_store(dir.path());
    ASSERT_TRUE(connection.has_value()) << connection.error().message;
    for (const auto& [table, columns] : kExpectedColumns) {
        EXPECT_EQ(columns_of(connection->get(), table), columns) << table;
    }
    struct Case {
        const char* sql;
        const char* expected;
    };
    // quote() renders a value as an SQL literal, so NULL, the empty string '' and the number 0
    // stay distinct, which plain column text would blur. The old schema put one row in each of
    // these tables, so the first row shows what a row written before the upgrade receives for a
    // new column.
    const Case cases[] = {
        {"SELECT quote(user_sub) FROM manuscripts", "''"},
        {"SELECT quote(narrative_perspective) FROM manuscripts", "NULL"},
        {"SELECT quote(confidence) FROM characters", "0.5"},
        {"SELECT quote(nlp_verified) FROM characters", "0"},
        {"SELECT quote(context_snippets) FROM characters", "NULL"},
        {"SELECT quote(synopsis) FROM scenes", "NULL"},
        {"SELECT quote(analysis_type) FROM analysis_cache", "'standard'"},
        {"SELECT quote(deep_recommended) FROM analysis_cache", "0"},
        {"SELECT quote(pov_breaks) FROM analysis_cache", "NULL"},
    };
    for (const auto& row : cases) {
        auto statement = Statement::prepare(connection->get(), row.sql);
        ASSERT_TRUE(statement.has_value()) << row.sql;
        ASSERT_EQ(*statement->step(), StepResult::Row) << row.sql;
        EXPECT_EQ(statement->column_text(0), row.expected) << row.sql;
    }
}

TEST(OpenStore, FileWhereTheDataDirectoryShouldBeEndsStartUp) {
    TempDir dir;
    auto blocked = dir.path() / "com.pelmora.desktop";
    // The temporary stream closes at the end of the statement, leaving a regular file at the path
    // where a directory is needed.
    std::ofstream(blocked) << "not a folder";
    auto connection = open_store(blocked);
    ASSERT_FALSE(connection.has_value());
    // Only the path is looked for, since the rest of the message may come from the operating
    // system and differ between platforms.
    EXPECT_NE(connection.error().message.find("com.pelmora.desktop"), std::string::npos) << connection.error().message;
}

TEST(OpenStore, FileThatIsNotADatabaseEndsStartUp) {
    TempDir dir;
    // The file must have content: SQLite takes an empty file for a new database. It also reads the
    // header only when the database is first used, so the failure comes from a statement and not
    // from opening the handle.
    std::ofstream(dir.path() / "pelmora.db") << std::string(4096, 'x');
    auto connection = open_store(dir.path());
    ASSERT_FALSE(connection.has_value());
    EXPECT_EQ(connection.error().message, "file is not a database");
}

// On a store that is up to date, adding a column again fails as a duplicate, and that must not
// stop the start. This test holds the other side: a failure with a different cause has to reach
// the caller with SQLite's own message.
TEST(OpenStore, ColumnAdditionFailingForAnotherReasonEndsStartUp) {
    TempDir dir;
    {
        auto connection = open_store(dir.path());
        ASSERT_TRUE(connection.has_value());
        // Drop a column so that its addition must run, then make the file read-only.
        ASSERT_TRUE(execute_batch(connection->get(), "ALTER TABLE analysis_cache DROP COLUMN pov_breaks").has_value());
        // Going back to a rollback journal takes the file out of WAL mode, where even a reader
        // depends on the -wal and -shm files beside the database.
        ASSERT_TRUE(execute_batch(connection->get(), "PRAGMA journal_mode=DELETE").has_value());
    }
    auto path = dir.path() / "pelmora.db";
    sqlite3* raw = nullptr;
    // The read-only flag neither creates a file nor permits a write, so the dropped column is
    // found missing but can't be added.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    Connection read_only(raw);
    // A read-only connection cannot apply the addition: the failure is not a duplicate column.
    auto applied = apply_column_additions(read_only.get());
    ASSERT_FALSE(applied.has_value());
    EXPECT_EQ(applied.error().message, "attempt to write a readonly database");
}

TEST(Schema, ForeignKeysAndLinkUniquenessAreEnforced) {
    TempDir dir;
    auto connection = open_store(dir.path());
    ASSERT_TRUE(connection.has_value());
    auto* db = connection->get();
    // The refused insert leaves no row behind, which is why the id "s1" can be used again below
    // once its manuscript exists.
    auto orphan = execute(db, "INSERT INTO scenes (id, manuscript_id) VALUES (?1, ?2)", "s1", "missing");
    ASSERT_FALSE(orphan.has_value());
    EXPECT_EQ(orphan.error().message, "FOREIGN KEY constraint failed");

    ASSERT_TRUE(execute(db, "INSERT INTO manuscripts (id, title) VALUES (?1, ?2)", "m1", "Book").has_value());
    ASSERT_TRUE(execute(db, "INSERT INTO scenes (id, manuscript_id) VALUES (?1, ?2)", "s1", "m1").has_value());
    // The scene keeps its manuscript from being deleted. Nothing cascades, so code that removes a
    // manuscript has to delete the dependent rows first.
    auto parent_with_child = execute(db, "DELETE FROM manuscripts WHERE id = ?1", "m1");
    ASSERT_FALSE(parent_with_child.has_value());
    EXPECT_EQ(parent_with_child.error().message, "FOREIGN KEY constraint failed");

    // The character is inserted before the link because OR IGNORE skips duplicate keys but does
    // not suppress foreign key failures.
    ASSERT_TRUE(execute(db, "INSERT INTO characters (id, manuscript_id, canonical_name) VALUES (?1, ?2, ?3)", "c1",
                        "m1", "Anna")
                    .has_value());
    // Both attempts report success; the second is dropped because the same pair is already
    // present. The count of one below is what proves that no second link was stored.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(
            execute(db, "INSERT OR IGNORE INTO scene_characters (scene_id, character_id) VALUES (?1, ?2)", "s1", "c1")
                .has_value());
    }
    auto count = Statement::prepare(db, "SELECT COUNT(*) FROM scene_characters");
    ASSERT_EQ(*count->step(), StepResult::Row);
    EXPECT_EQ(count->column_int64(0), 1);
}

}  // namespace
}  // namespace pelmora
