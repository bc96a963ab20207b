// Row reading: each column by its field's type, with the exact failure texts.
#include <gtest/gtest.h>

#include "db/analysis_row_reader.hpp"
#include "db/open_store.hpp"
#include "db/row_readers.hpp"
#include "support/temp_dir.hpp"

namespace pelmora {
namespace {

// Gives each test its own new store holding one manuscript, m1. Tests add or alter rows through
// db() and compare the reader's error text word for word, so the order of the columns in each
// select matters: the index in a message is the column's place in that select.
class RowReaders : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = open_store(dir_.path());
        ASSERT_TRUE(opened.has_value());
        connection_ = std::move(*opened);
        // Only id and title are set; the test of null columns relies on the rest being left out
        // here.
        ASSERT_TRUE(execute_batch(db(), "INSERT INTO manuscripts (id, title) VALUES ('m1', 'Book')").has_value());
    }
    sqlite3* db() { return connection_.get(); }

    // Runs `select` and reads its first row with `reader`.
    template <typename Record>
    Expected<Record> first_row(const char* select, Expected<Record> (*reader)(const Statement&)) {
        // The select must yield exactly one row when it succeeds. A reader's failure is handed
        // back as the error, so the test that called can compare its text.
        auto statement = Statement::prepare(db(), select);
        EXPECT_TRUE(statement.has_value()) << select;
        auto rows = read_rows(*statement, reader);
        if (!rows) return rows.error();
        EXPECT_EQ(rows->size(), 1u);
        return rows->front();
    }

    // Declared before connection_, so it is destroyed after it: the connection goes first, while
    // the directory object still exists.
    testing::TempDir dir_;
    Connection connection_;
};

// Counted from zero, confidence is column 9 and nlp_verified column 10, the indexes in the
// messages expected below. Moving a column here changes those texts.
constexpr const char* kCharacterColumns =
    "SELECT id, manuscript_id, canonical_name, aliases, archetype, first_scene_id, last_scene_id, "
    "total_appearances, extracted_at, confidence, nlp_verified, context_snippets FROM characters";

TEST_F(RowReaders, ManuscriptWithAllOptionalColumnsNull) {
    auto manuscript = first_row(
        "SELECT id, title, author, file_path, file_format, word_count, language_code, version_hash, imported_at, "
        "last_modified_at, narrative_perspective, narrator_name FROM manuscripts",
        read_manuscript_row);
    ASSERT_TRUE(manuscript.has_value()) << manuscript.error().message;
    EXPECT_EQ(manuscript->id, "m1");
    EXPECT_EQ(manuscript->title, "Book");
    EXPECT_FALSE(manuscript->author);
    EXPECT_FALSE(manuscript->word_count);
    EXPECT_FALSE(manuscript->narrator_name);
}

TEST_F(RowReaders, CharacterValueConversionsAndFailures) {
    // confidence and nlp_verified are SQL literals pasted into the insert, so their spelling picks
    // the storage class: 1 is an integer, 1.0 a real, '0.9' a text.
    struct Case {
        const char* name;
        const char* confidence;
        const char* nlp_verified;
        const char* expected_error;  // empty: reads
        double expected_confidence;  // when it reads
    };
    const Case cases[] = {
        {"integer one is a double", "1", "2", "", 1.0},
        {"flag two reads as true", "0.75", "2", "", 0.75},
        {"null flag fails", "0.5", "NULL", "Invalid column type Null at index: 10, name: nlp_verified", 0},
        {"null confidence fails", "NULL", "1", "Invalid column type Null at index: 9, name: confidence", 0},
        {"text confidence fails", "'0.9'", "1", "Invalid column type Text at index: 9, name: confidence", 0},
        {"real flag fails", "0.5", "1.0", "Invalid column type Real at index: 10, name: nlp_verified", 0},
    };
    for (const auto& row : cases) {
        // The table is made anew for each case, which leaves one row for first_row. confidence and
        // nlp_verified are declared without a type so that SQLite stores them unconverted: a REAL
        // column would turn '0.9' into 0.9, and an INTEGER one would turn 1.0 into 1, and the
        // failing cases would read.
        ASSERT_TRUE(execute_batch(db(), "DROP TABLE IF EXISTS characters;"
                                        "CREATE TABLE characters (id TEXT, manuscript_id TEXT, canonical_name TEXT, "
                                        "aliases TEXT, archetype TEXT, first_scene_id TEXT, last_scene_id TEXT, "
                                        "total_appearances INTEGER, extracted_at TEXT, confidence, nlp_verified, "
                                        "context_snippets TEXT)")
                        .has_value());
        std::string insert = std::string("INSERT INTO characters VALUES ('c1', 'm1', 'Anna', NULL, NULL, NULL, NULL, "
                                         "NULL, NULL, ") +
                             row.confidence + ", " + row.nlp_verified + ", NULL)";
        ASSERT_TRUE(execute_batch(db(), insert).has_value()) << row.name;
        auto character = first_row(kCharacterColumns, read_character_row);
        if (*row.expected_error) {
            ASSERT_FALSE(character.has_value()) << row.name;
            EXPECT_EQ(character.error().message, row.expected_error) << row.name;
        } else {
            ASSERT_TRUE(character.has_value()) << row.name << ": " << character.error().message;
            EXPECT_TRUE(character->nlp_verified) << row.name;
            // Exact comparison works because 1.0 and 0.75 have exact binary forms.
            EXPECT_EQ(character->confidence, row.expected_confidence) << row.name;
        }
    }
}

TEST_F(RowReaders, IntegerTitleFailsWithItsIndexAndName) {
    // The title column's text affinity would turn a stored 42 into "42", so the
    // integer comes from the select itself.
    auto manuscript = first_row(
        "SELECT id, 42 AS title, author, file_path, file_format, word_count, language_code, version_hash, "
        "imported_at, last_modified_at, narrative_perspective, narrator_name FROM manuscripts",
        read_manuscript_row);
    ASSERT_FALSE(manuscript.has_value());
    EXPECT_EQ(manuscript.error().message, "Invalid column type Integer at index: 1, name: title");
}

TEST_F(RowReaders, InvalidUtf8TextFailsWithTheDecodersMessage) {
    // The bytes are "A", FF, "B". FF cannot occur in UTF-8, so decoding stops after one good byte,
    // hence index 1. The cast keeps the bytes but makes the value a text; a plain blob would fail
    // earlier, on its type.
    ASSERT_TRUE(execute_batch(db(), "UPDATE manuscripts SET title = CAST(X'41FF42' AS TEXT)").has_value());
    auto manuscript = first_row(
        "SELECT id, title, author, file_path, file_format, word_count, language_code, version_hash, imported_at, "
        "last_modified_at, narrative_perspective, narrator_name FROM manuscripts",
        read_manuscript_row);
    ASSERT_FALSE(manuscript.has_value());
    EXPECT_EQ(manuscript.error().message, "invalid utf-8 sequence of 1 bytes from index 1");
}

TEST_F(RowReaders, ConnectionCountIsReadUnderItsAlias) {
    // A select without a table gives one row. The text 'x' stands where a count belongs, and the
    // message shows the alias as the column's name.
    auto connection = first_row("SELECT 'a', 'b', 'x' AS shared_scene_count", read_connection_row);
    ASSERT_FALSE(connection.has_value());
    EXPECT_EQ(connection.error().message, "Invalid column type Text at index: 2, name: shared_scene_count");
}

TEST_F(RowReaders, StoredAnalysisTypeDefaultsAndLenientFlag) {
    // The second row leaves analysis_type out and must read as "standard". Its flag of 3 reads as
    // true, as a nonzero integer.
    ASSERT_TRUE(execute_batch(db(), "INSERT INTO analysis_cache (id, manuscript_id, analysis_type, deep_recommended) "
                                    "VALUES ('a1', 'm1', 'deep', 'yes');"
                                    "INSERT INTO analysis_cache (id, manuscript_id, deep_recommended) "
                                    "VALUES ('a2', 'm1', 3)")
                    .has_value());
    auto statement =
        Statement::prepare(db(), std::string("SELECT ") + std::string(kAnalysisCacheColumns) + " FROM analysis_cache ORDER BY id");
    auto rows = read_rows(*statement, read_cached_analysis_row);
    ASSERT_TRUE(rows.has_value()) << rows.error().message;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].analysis_type, "deep");
    EXPECT_FALSE((*rows)[0].deep_recommended);  // a text flag reads as false, not as a failure
    EXPECT_EQ((*rows)[1].analysis_type, "standard");
    EXPECT_TRUE((*rows)[1].deep_recommended);
}

TEST_F(RowReaders, ListFailsWholeOnTheFirstBadRow) {
    // Text affinity does not convert a blob, so X'00' stays one. Ordered by id, the good m1 is
    // read first, yet the result is the error alone and not a list of one.
    ASSERT_TRUE(execute_batch(db(), "INSERT INTO manuscripts (id, title) VALUES ('m2', X'00')").has_value());
    auto statement = Statement::prepare(
        db(), "SELECT id, title, author, file_path, file_format, word_count, language_code, version_hash, imported_at, "
              "last_modified_at, narrative_perspective, narrator_name FROM manuscripts ORDER BY id");
    auto rows = read_rows(*statement, read_manuscript_row);
    ASSERT_FALSE(rows.has_value());
    EXPECT_EQ(rows.error().message, "Invalid column type Blob at index: 1, name: title");
}

}  // namespace
}  // namespace pelmora
