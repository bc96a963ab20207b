// The manuscript commands against a real store: listing and adoption, reading,
// renaming, the narrator, and deleting with its transaction.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "support/core_fixture.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

using Json = nlohmann::json;

// Unlike a dump, get<std::string> gives the plain text without JSON quotes, and it throws if an id
// is missing or not a string. The order of the reply is kept because the tests compare it.
std::vector<std::string> ids_of(const std::string& reply_body) {
    std::vector<std::string> ids;
    for (const auto& record : Json::parse(reply_body)) ids.push_back(record["id"].get<std::string>());
    return ids;
}

TEST(GetManuscripts, ListsNewestImportFirstAndAdoptsUnownedRows) {
    auto started = start_core();
    auto& core = *started->core;
    // The rows are inserted out of date order, with one lacking a date, one lacking an owner and
    // one belonging to another account.
    run_sql(core,
            "INSERT INTO manuscripts (id, title, imported_at, user_sub) VALUES "
            "('old', 'Old', '2023-05-01T10:00:00+00:00', 'ann'),"
            "('new', 'New', '2024-05-01T10:00:00+00:00', 'ann'),"
            "('undated', 'Undated', NULL, 'ann'),"
            "('legacy', 'Legacy', '2023-12-01T10:00:00+00:00', ''),"
            "('bobs', 'Bob''s', '2025-01-01T10:00:00+00:00', 'bob')");
    sign_in_as(core, "ann");

    auto listed = call_command(core, "get_manuscripts");
    ASSERT_TRUE(listed.ok) << listed.body;
    // By import date the order is May 2024, December 2023, May 2023, then the row without a date.
    // The unowned row is already in its place in the same reply that adopts it, and bob's row is
    // left out although it is the newest.
    EXPECT_EQ(ids_of(listed.body), (std::vector<std::string>{"new", "legacy", "old", "undated"}));
    // Listing is therefore a read that also writes: the owner column of the unowned row has
    // changed in the store.
    EXPECT_EQ(rows_of(core, "SELECT user_sub FROM manuscripts WHERE id = 'legacy'"),
              std::vector<std::string>{"ann"});

    // Adopted rows stay with the first account that listed them.
    sign_in_as(core, "carol");
    auto carols = call_command(core, "get_manuscripts");
    ASSERT_TRUE(carols.ok);
    EXPECT_EQ(carols.body, "[]");
}

TEST(GetManuscripts, ReplyCarriesNeitherOwnerNorSceneText) {
    auto started = start_core();
    auto& core = *started->core;
    seed_library(core, "ann");
    sign_in_as(core, "ann");
    auto listed = call_command(core, "get_manuscripts");
    ASSERT_TRUE(listed.ok);
    EXPECT_EQ(listed.body.find("user_sub"), std::string::npos);
    // The reply is compared as raw text, so the field order is fixed as well, and unset columns
    // must appear as null. A new column in the reply has to be added here on purpose.
    EXPECT_EQ(listed.body,
              R"([{"id":"m","title":"The Salt Road","author":null,"file_path":null,"file_format":"docx",)"
              R"("word_count":null,"language_code":null,"version_hash":"h1",)"
              R"("imported_at":"2024-01-01T00:00:00+00:00","last_modified_at":null,)"
              R"("narrative_perspective":null,"narrator_name":null}])");
}

TEST(GetManuscript, AnswersTheUsersOwnRowOnly) {
    auto started = start_core();
    auto& core = *started->core;
    seed_library(core, "ann");
    run_sql(core, "INSERT INTO manuscripts (id, title, user_sub) VALUES ('unowned', 'U', '')");
    sign_in_as(core, "ann");

    struct Case {
        const char* name;
        const char* id;
        bool found;
    };
    // The unowned row would be adopted by get_manuscripts. A read by id has to treat it like an id
    // that names nothing.
    const Case cases[] = {
        {"own manuscript", "m", true},
        {"unknown id", "nothing", false},
        {"unowned row is not adopted by a single read", "unowned", false},
    };
    for (const auto& test : cases) {
        auto reply = call_command(core, "get_manuscript", Json{{"id", test.id}}.dump());
        // Not finding a manuscript is a success with the body null, not an error, so ok has to be
        // true in all three cases.
        ASSERT_TRUE(reply.ok) << test.name << ": " << reply.body;
        if (test.found) {
            EXPECT_EQ(Json::parse(reply.body)["id"], test.id) << test.name;
        } else {
            EXPECT_EQ(reply.body, "null") << test.name;
        }
    }
    // Checks the store as well as the reply: the row must still be without an owner after the
    // read.
    EXPECT_EQ(rows_of(core, "SELECT user_sub FROM manuscripts WHERE id = 'unowned'"), std::vector<std::string>{""});
}

TEST(UpdateManuscript, TrimsTitleAndAuthor) {
    struct Case {
        const char* name;
        Json args;
        const char* stored;  // title|author
    };
    // Only the ends are trimmed, so the two blanks inside "Salt  Road" stay. The Unicode blanks
    // take several bytes each in UTF-8, so a trim that looks at single ASCII bytes would miss
    // them. An author made of blanks is stored as empty text, while a null or absent author is
    // stored as NULL; the expected strings keep the two apart as "Salt|" and "Salt|NULL".
    const Case cases[] = {
        {"blanks around words are trimmed", {{"title", "  Salt  Road \t"}, {"author", " Ann Reyes\n"}},
         "Salt  Road|Ann Reyes"},
        {"unicode white space is trimmed", {{"title", "\u00a0\u2003Salt\u3000"}, {"author", "\u2009Ann"}},
         "Salt|Ann"},
        {"an author of blanks is the empty text", {{"title", "Salt"}, {"author", "   "}}, "Salt|"},
        {"a null author is NULL", {{"title", "Salt"}, {"author", nullptr}}, "Salt|NULL"},
        {"an absent author is NULL", {{"title", "Salt"}}, "Salt|NULL"},
        {"a blank title is the empty text", {{"title", " \t "}, {"author", "Ann"}}, "|Ann"},
    };
    for (const auto& test : cases) {
        auto started = start_core();
        auto& core = *started->core;
        seed_library(core, "ann");
        sign_in_as(core, "ann");
        Json args = test.args;
        args["manuscriptId"] = "m";
        auto reply = call_command(core, "update_manuscript", args.dump());
        ASSERT_TRUE(reply.ok) << test.name << ": " << reply.body;
        EXPECT_EQ(reply.body, "null");
        EXPECT_EQ(rows_of(core, "SELECT title, author FROM manuscripts WHERE id = 'm'"),
                  std::vector<std::string>{test.stored})
            << test.name;
        // Changing the title or author does not set the modification time, which stays NULL as
        // seeded.
        EXPECT_EQ(rows_of(core, "SELECT last_modified_at FROM manuscripts"), std::vector<std::string>{"NULL"});
    }
}

TEST(SetNarrator, StoresTheNameAsGivenAndNullClearsIt) {
    auto started = start_core();
    auto& core = *started->core;
    seed_library(core, "ann");
    sign_in_as(core, "ann");

    // The blanks around the name must survive, unlike the title and author in update_manuscript,
    // which are trimmed.
    auto set = call_command(core, "set_narrator", R"({"manuscriptId":"m","narratorName":" Mara "})");
    ASSERT_TRUE(set.ok) << set.body;
    EXPECT_EQ(rows_of(core, "SELECT narrator_name FROM manuscripts"), std::vector<std::string>{" Mara "});

    auto cleared = call_command(core, "set_narrator", R"({"manuscriptId":"m","narratorName":null})");
    ASSERT_TRUE(cleared.ok) << cleared.body;
    EXPECT_EQ(rows_of(core, "SELECT narrator_name FROM manuscripts"), std::vector<std::string>{"NULL"});

    // An unknown manuscript is answered with null like a successful change. The query after it
    // shows that the name was not written to the one manuscript that exists.
    auto unknown = call_command(core, "set_narrator", R"({"manuscriptId":"nothing","narratorName":"X"})");
    ASSERT_TRUE(unknown.ok);
    EXPECT_EQ(unknown.body, "null");
    EXPECT_EQ(rows_of(core, "SELECT narrator_name FROM manuscripts"), std::vector<std::string>{"NULL"});
}

TEST(DeleteManuscript, RemovesTheManuscriptAndAllItsRowsOnly) {
    auto started = start_core();
    auto& core = *started->core;
    seed_library(core, "ann");
    // A second library of the same writer, with prefixed ids, shows whether the delete reaches
    // beyond the manuscript it was given.
    seed_library(core, "ann", "keep-");
    sign_in_as(core, "ann");

    auto deleted = call_command(core, "delete_manuscript", R"({"id":"m"})");
    ASSERT_TRUE(deleted.ok) << deleted.body;
    EXPECT_EQ(deleted.body, "null");

    // The reference is a separate store that held only the second library from the start. Equal
    // dumps mean that no child row of m is left over and no row of the other manuscript is gone.
    // This relies on seed_library writing the same values each time.
    auto other_only = start_core();
    seed_library(*other_only->core, "ann", "keep-");
    EXPECT_EQ(dump_store(core), dump_store(*other_only->core));
}

TEST(DeleteManuscript, AFailureMidwayRollsEverythingBack) {
    auto started = start_core();
    auto& core = *started->core;
    seed_library(core, "ann");
    sign_in_as(core, "ann");
    auto copy = core.app.data_dir / "manuscripts" / "m.docx";
    // The folder must exist before the stream opens the file. The braces on the next line close
    // the stream at once, so the bytes are written out before the command runs.
    std::filesystem::create_directories(copy.parent_path());
    { std::ofstream(copy) << "docx bytes"; }
    // The path is pasted into the SQL text, so it must not contain a single quote. The dump is
    // taken after this update because the path belongs to the state that has to come back.
    run_sql(core, "UPDATE manuscripts SET file_path = '" + copy.string() + "'");
    const auto before = dump_store(core);

    // The last statement fails, after every child row has been deleted.
    run_sql(core,
            "CREATE TRIGGER refuse_manuscript_delete BEFORE DELETE ON manuscripts "
            "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    auto deleted = call_command(core, "delete_manuscript", R"({"id":"m"})");
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(deleted.body, "forced failure");
    run_sql(core, "DROP TRIGGER refuse_manuscript_delete");

    EXPECT_EQ(dump_store(core), before);
    // The restored row still points to this file, so the file may not be removed when the delete
    // of the rows fails.
    EXPECT_TRUE(std::filesystem::exists(copy));

    // The store is usable afterwards: no transaction was left open.
    auto retried = call_command(core, "delete_manuscript", R"({"id":"m"})");
    ASSERT_TRUE(retried.ok) << retried.body;
    EXPECT_TRUE(rows_of(core, "SELECT id FROM scenes").empty());
    // Once the delete succeeds, the copy under the data directory goes together with the rows.
    EXPECT_FALSE(std::filesystem::exists(copy));
}

}  // namespace
}  // namespace pelmora::testing
