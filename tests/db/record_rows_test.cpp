// Records in and out of the store by their field tables: each column read by
// its field's type, with the exact failure texts; every field a column of its
// table; a record inserted reads back the same.
#include <gtest/gtest.h>

#include "db/open_store.hpp"
#include "db/record_rows.hpp"
#include "models/record_json.hpp"
#include "support/temp_dir.hpp"

namespace pelmora {
namespace {

// Each test gets its own fixture object and so its own fresh store, holding the single manuscript
// "m1" that scenes, characters and analyses in the tests refer to. Tests may therefore drop or
// damage tables without affecting one another.
class RowReaders : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = open_store(dir_.path());
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // unopened connection.
        ASSERT_TRUE(opened.has_value());
        connection_ = std::move(*opened);
        ASSERT_TRUE(execute_batch(db(), "INSERT INTO manuscripts (id, title) VALUES ('m1', 'Book')").has_value());
    }
    sqlite3* db() { return connection_.get(); }

    // Runs `select` and reads its first row with `reader`.
    template <typename Record>
    Expected<Record> first_row(const std::string& select, Expected<Record> (*reader)(const Statement&)) {
        auto statement = Statement::prepare(db(), select);
        EXPECT_TRUE(statement.has_value()) << select;
        auto rows = read_rows(*statement, reader);
        // A reader's error is handed on unchanged, so tests can compare its exact text. Below this
        // line the query must have produced a row, because front() on an empty vector is
        // undefined.
        if (!rows) return rows.error();
        EXPECT_EQ(rows->size(), 1u);
        return rows->front();
    }

    // Members are destroyed in reverse order, so the connection closes before the directory object
    // goes. Swapping these two declarations would reverse that.
    testing::TempDir dir_;
    Connection connection_;
};

TEST_F(RowReaders, ManuscriptWithAllOptionalColumnsNull) {
    // SetUp stored only an id and a title, so the other columns are NULL and have to arrive as
    // empty optionals instead of failing the read.
    auto manuscript = first_row("SELECT " + select_columns<Manuscript>() + " FROM manuscripts", read_record<Manuscript>);
    ASSERT_TRUE(manuscript.has_value()) << manuscript.error().message;
    EXPECT_EQ(manuscript->id, "m1");
    EXPECT_EQ(manuscript->title, "Book");
    EXPECT_FALSE(manuscript->author);
    EXPECT_FALSE(manuscript->word_count);
    EXPECT_FALSE(manuscript->narrator_name);
}

TEST_F(RowReaders, CharacterValueConversionsAndFailures) {
    struct Case {
        const char* name;
        const char* confidence;
        const char* nlp_verified;
        const char* expected_error;  // empty: reads
        double expected_confidence;  // when it reads
    };
    // Indexes in the messages count from zero in select order, which puts confidence at 9 and
    // nlp_verified at 10. A double accepts an integer but not numeric text; a flag accepts any
    // integer, with nonzero as true, but neither NULL nor a real number, not even 1.0.
    const Case cases[] = {
        {"integer one is a double", "1", "2", "", 1.0},
        {"flag two reads as true", "0.75", "2", "", 0.75},
        {"null flag fails", "0.5", "NULL", "Invalid column type Null at index: 10, name: nlp_verified", 0},
        {"null confidence fails", "NULL", "1", "Invalid column type Null at index: 9, name: confidence", 0},
        {"text confidence fails", "'0.9'", "1", "Invalid column type Text at index: 9, name: confidence", 0},
        {"real flag fails", "0.5", "1.0", "Invalid column type Real at index: 10, name: nlp_verified", 0},
    };
    for (const auto& row : cases) {
        // The table is rebuilt for each row, with confidence and nlp_verified declared without a
        // type. Such columns have no affinity, so SQLite stores the values exactly as written; a
        // REAL column would turn the text '0.9' into a number and the case would test nothing.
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
        auto character = first_row("SELECT " + select_columns<Character>() + " FROM characters", read_record<Character>);
        // An empty error text starts with the terminating zero, which selects the branch for rows
        // that must read.
        if (*row.expected_error) {
            ASSERT_FALSE(character.has_value()) << row.name;
            EXPECT_EQ(character.error().message, row.expected_error) << row.name;
        } else {
            ASSERT_TRUE(character.has_value()) << row.name << ": " << character.error().message;
            EXPECT_TRUE(character->nlp_verified) << row.name;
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
        read_record<Manuscript>);
    ASSERT_FALSE(manuscript.has_value());
    EXPECT_EQ(manuscript.error().message, "Invalid column type Integer at index: 1, name: title");
}

TEST_F(RowReaders, InvalidUtf8TextFailsWithTheDecodersMessage) {
    // The cast relabels the bytes 41 FF 42 as text without checking them. The stored type is then
    // correct and only the decoding fails, at the second byte, hence index 1 and a length of one.
    ASSERT_TRUE(execute_batch(db(), "UPDATE manuscripts SET title = CAST(X'41FF42' AS TEXT)").has_value());
    auto manuscript = first_row("SELECT " + select_columns<Manuscript>() + " FROM manuscripts", read_record<Manuscript>);
    ASSERT_FALSE(manuscript.has_value());
    EXPECT_EQ(manuscript.error().message, "invalid utf-8 sequence of 1 bytes from index 1");
}

TEST_F(RowReaders, ConnectionCountIsReadUnderItsAlias) {
    // The first two columns carry no alias and still read, so it is the third, text where a count
    // is expected, that fails.
    auto connection = first_row("SELECT 'a', 'b', 'x' AS shared_scene_count", read_record<CharacterConnection>);
    ASSERT_FALSE(connection.has_value());
    EXPECT_EQ(connection.error().message, "Invalid column type Text at index: 2, name: shared_scene_count");
}

TEST_F(RowReaders, StoredAnalysisTypeDefaultsAndLenientFlag) {
    // 'yes' can't be converted to a number, so it stays text whatever the column's affinity. The
    // second row leaves out analysis_type to receive the column default, and its flag of 3 reads
    // as true.
    ASSERT_TRUE(execute_batch(db(), "INSERT INTO analysis_cache (id, manuscript_id, analysis_type, deep_recommended) "
                                    "VALUES ('a1', 'm1', 'deep', 'yes');"
                                    "INSERT INTO analysis_cache (id, manuscript_id, deep_recommended) "
                                    "VALUES ('a2', 'm1', 3)")
                    .has_value());
    // Sorting by id ties index 0 to "a1" and index 1 to "a2" in the checks below.
    auto statement =
        Statement::prepare(db(), "SELECT " + select_columns<AnalysisCache>() + " FROM analysis_cache ORDER BY id");
    auto rows = read_rows<AnalysisCache>(*statement);
    ASSERT_TRUE(rows.has_value()) << rows.error().message;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].analysis_type, "deep");
    EXPECT_FALSE((*rows)[0].deep_recommended);  // a text flag reads as false, not as a failure
    EXPECT_EQ((*rows)[1].analysis_type, "standard");
    EXPECT_TRUE((*rows)[1].deep_recommended);
}

// Every field of a stored record names a column the store has, from its
// creation or its column additions.
TEST_F(RowReaders, EveryStoredFieldIsAColumnOfItsTable) {
    // The pointer parameter exists only so that the record type can be deduced; it is null and is
    // not dereferenced. A further stored record type needs its own call at the end of this test.
    auto check = [&]<typename Record>(Record*) {
        const std::string table(RecordFields<Record>::table);
        for_each_field<Record>([&](const auto& field, int) {
            auto statement = Statement::prepare(db(), "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
            // A failed ASSERT returns from the inner lambda only, so the remaining fields are
            // still checked.
            ASSERT_TRUE(statement.has_value());
            ASSERT_TRUE(statement->bind(1, table).has_value());
            ASSERT_TRUE(statement->bind(2, field.name).has_value());
            // The query yields a row only if the table has a column of that name, so the message
            // on failure names the exact table and field.
            EXPECT_EQ(*statement->step(), StepResult::Row) << table << "." << field.name;
        });
    };
    check(static_cast<Manuscript*>(nullptr));
    check(static_cast<Scene*>(nullptr));
    check(static_cast<Character*>(nullptr));
    check(static_cast<AnalysisCache*>(nullptr));
    check(static_cast<AnalysisJob*>(nullptr));
}

// What insert_record writes, read_record reads back field for field.
TEST_F(RowReaders, InsertedRecordsReadBackTheSame) {
    // The values cover text, integer, real and flag columns, and fields left unset have to come
    // back unset as well. 0.75 is exact in binary, so the comparison can't fail through rounding.
    Character character;
    character.id = "c1";
    character.manuscript_id = "m1";
    character.canonical_name = "Anna";
    character.aliases = "Annie";
    character.total_appearances = 4;
    character.confidence = 0.75;
    character.nlp_verified = true;
    character.context_snippets = R"(["Anna left."])";
    AnalysisCache analysis;
    analysis.id = "a1";
    analysis.manuscript_id = "m1";
    analysis.version_hash = "h";
    analysis.full_report = "Report";
    analysis.credits_used = 2;
    analysis.analysis_type = "deep";
    analysis.deep_recommended = true;
    analysis.pov_breaks = "[]";

    // Returns text on each path: the record's JSON, an error message or a row count. A failure
    // therefore shows its cause directly in the EXPECT_EQ output.
    auto round_trip = [&](const auto& record) -> std::string {
        using Record = std::decay_t<decltype(record)>;
        // The insert must come first, as the select that follows has no WHERE clause and reads the
        // whole table.
        if (auto inserted = insert_record(db(), record); !inserted) return inserted.error().message;
        auto statement = Statement::prepare(
            db(), "SELECT " + select_columns<Record>() + " FROM " + std::string(RecordFields<Record>::table));
        auto rows = read_rows<Record>(*statement);
        if (!rows) return rows.error().message;
        // The table has to hold this one record and no other. Comparing JSON covers each field
        // that to_json writes without naming them here.
        return rows->size() == 1 ? to_json(rows->front()) : "rows: " + std::to_string(rows->size());
    };
    EXPECT_EQ(round_trip(character), to_json(character));
    EXPECT_EQ(round_trip(analysis), to_json(analysis));
}

TEST_F(RowReaders, ListFailsWholeOnTheFirstBadRow) {
    // A blob is not converted by a column's text affinity and still satisfies NOT NULL, so it can
    // be stored as a title.
    ASSERT_TRUE(execute_batch(db(), "INSERT INTO manuscripts (id, title) VALUES ('m2', X'00')").has_value());
    auto statement =
        Statement::prepare(db(), "SELECT " + select_columns<Manuscript>() + " FROM manuscripts ORDER BY id");
    // The good row "m1" sorts before the bad "m2" and has already been read when the failure
    // occurs, yet the caller gets the error alone and no partial list.
    auto rows = read_rows<Manuscript>(*statement);
    ASSERT_FALSE(rows.has_value());
    EXPECT_EQ(rows.error().message, "Invalid column type Blob at index: 1, name: title");
}

}  // namespace
}  // namespace pelmora
