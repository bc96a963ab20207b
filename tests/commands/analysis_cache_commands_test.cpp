// Reading and deleting stored analyses: which one is the newest, how types
// match, and how rows written before analysis types existed read.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/core_fixture.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

using Json = nlohmann::json;

// A store written before analysis types existed: its analysis_type column
// allows NULL. The core brings the rest of the schema up to date.
void write_legacy_store(const std::filesystem::path& data_dir) {
    // SQLite creates a missing database file but not the folders above it.
    std::filesystem::create_directories(data_dir);
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open((data_dir / "pelmora.db").c_str(), &connection), SQLITE_OK);
    // Only this one table is made. The manuscripts table and later columns such as
    // deep_recommended, which the tests below use, have to come from the core when it opens the
    // store.
    auto created = execute_batch(connection,
                                 "CREATE TABLE analysis_cache (id TEXT PRIMARY KEY, manuscript_id TEXT, "
                                 "version_hash TEXT, character_analyses TEXT, timeline_analysis TEXT, "
                                 "dialogue_analysis TEXT, plot_thread_analysis TEXT, full_report TEXT, "
                                 "prompt_version TEXT, generated_at DATETIME, credits_used INTEGER, "
                                 "analysis_type TEXT)");
    // The result is checked after closing, because a failed ASSERT returns from the function at
    // once and would leave the connection open.
    sqlite3_close(connection);
    ASSERT_TRUE(created.has_value()) << created.error().message;
}

class StoredAnalyses : public ::testing::Test {
protected:
    void SetUp() override {
        // The old table has to be in place before the core opens the store, so that the core meets
        // it as an existing one and upgrades it.
        started_ = start_core([](AppHandle& app) { write_legacy_store(app.data_dir); });
        // The rows are rivals on purpose. a-h2 and n-std are newer than everything stored for m
        // and h1, so they would win if the version or the manuscript were ignored. a-undated and
        // a-struct share a type and differ only in having a date.
        run_sql(core(),
                "INSERT INTO manuscripts (id, title, user_sub) VALUES ('m', 'T', 'ann'), ('n', 'U', 'ann');"
                "INSERT INTO analysis_cache (id, manuscript_id, version_hash, generated_at, analysis_type) VALUES "
                "('a-std', 'm', 'h1', '2024-02-01T00:00:00+00:00', 'standard'),"
                "('a-untyped', 'm', 'h1', '2024-01-15T00:00:00+00:00', NULL),"
                "('a-deep', 'm', 'h1', '2024-03-01T00:00:00+00:00', 'deep'),"
                "('a-undated', 'm', 'h1', NULL, 'structural'),"
                "('a-struct', 'm', 'h1', '2023-01-01T00:00:00+00:00', 'structural'),"
                "('a-h2', 'm', 'h2', '2025-01-01T00:00:00+00:00', 'deep'),"
                "('n-std', 'n', 'h1', '2026-01-01T00:00:00+00:00', 'standard')");
        // The signed-in user is the owner of both manuscripts.
        sign_in_as(core(), "ann");
    }
    CoreState& core() { return *started_->core; }
    std::unique_ptr<StartedCore> started_;
};

TEST_F(StoredAnalyses, AnswersTheNewestOfTheVersionAndType) {
    struct Case {
        const char* name;
        Json args;
        const char* id;  // nullptr: null reply
    };
    const Case cases[] = {
        {"without a type, the newest of any type", {{"versionHash", "h1"}}, "a-deep"},
        {"a null type is no type", {{"versionHash", "h1"}, {"analysisType", nullptr}}, "a-deep"},
        {"standard, not the newer deep one", {{"versionHash", "h1"}, {"analysisType", "standard"}}, "a-std"},
        {"an undated analysis comes after dated ones", {{"versionHash", "h1"}, {"analysisType", "structural"}},
         "a-struct"},
        {"the type is matched exactly", {{"versionHash", "h1"}, {"analysisType", "Deep"}}, nullptr},
        {"another text version", {{"versionHash", "h2"}}, "a-h2"},
        {"a version with no analysis", {{"versionHash", "h3"}}, nullptr},
        {"an unknown type", {{"versionHash", "h1"}, {"analysisType", "quick"}}, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Json args = test.args;
        args["manuscriptId"] = "m";
        // For h1 without a type, a-deep of March 2024 beats a-std of February and a-untyped of
        // January. For structural, a-struct wins although it dates from 2023, because a missing
        // date ranks below any date.
        auto reply = call_command(core(), "get_analysis_cache", args.dump());
        ASSERT_TRUE(reply.ok) << reply.body;
        // Finding nothing is a successful call that answers null, not an error.
        if (!test.id) {
            EXPECT_EQ(reply.body, "null");
        } else {
            EXPECT_EQ(Json::parse(reply.body)["id"], test.id);
        }
    }
}

TEST_F(StoredAnalyses, ARowWithoutATypeReadsAsStandard) {
    // a-std is about two weeks newer than a-untyped and would be the answer as long as it exists.
    run_sql(core(), "DELETE FROM analysis_cache WHERE id = 'a-std'");
    auto reply = call_command(core(), "get_analysis_cache",
                              R"({"manuscriptId":"m","versionHash":"h1","analysisType":"standard"})");
    ASSERT_TRUE(reply.ok) << reply.body;
    auto stored = Json::parse(reply.body);
    EXPECT_EQ(stored["id"], "a-untyped");
    EXPECT_EQ(stored["analysis_type"], "standard");
    // Pins the number of fields in the reply, so one that is added or lost is noticed even though
    // its name is not checked here.
    EXPECT_EQ(stored.size(), 20u);
}

TEST_F(StoredAnalyses, DeepRecommendedReadsOnlyNonZeroIntegersAsTrue) {
    struct Case {
        const char* stored;
        bool expected;
    };
    const Case cases[] = {{"2", true}, {"1", true}, {"0", false}, {"'yes'", false}, {"x'01'", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored);
        // The values are SQL literals placed in the statement as they are: 'yes' is text and x'01'
        // a blob. SQLite lets a column hold values of another type, so reading has to cope with
        // them and takes them as false.
        run_sql(core(), std::string("UPDATE analysis_cache SET deep_recommended = ") + test.stored +
                            " WHERE id = 'a-deep'");
        // Without a type the newest analysis of h1 is a-deep, the row just updated.
        auto reply = call_command(core(), "get_analysis_cache", R"({"manuscriptId":"m","versionHash":"h1"})");
        ASSERT_TRUE(reply.ok) << reply.body;
        EXPECT_EQ(Json::parse(reply.body)["deep_recommended"], test.expected);
    }
}

TEST_F(StoredAnalyses, DeletingByTypeMatchesTheTypeExactly) {
    struct Case {
        const char* type;
        std::vector<std::string> left;
    };
    // "Deep" matches nothing and all seven rows stay. "standard" removes a-std and also a-untyped,
    // as a row without a type counts as standard here too. "deep" removes a-deep and a-h2, so
    // deleting by type spans the text versions, while n-std stays because it belongs to another
    // manuscript.
    const Case cases[] = {
        {"Deep", {"a-deep", "a-h2", "a-std", "a-struct", "a-undated", "a-untyped", "n-std"}},
        {"standard", {"a-deep", "a-h2", "a-struct", "a-undated", "n-std"}},
        {"deep", {"a-struct", "a-undated", "n-std"}},
    };
    // Each case deletes on top of the previous one.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.type);
        auto reply = call_command(core(), "delete_analysis_cache_by_type",
                                  Json{{"manuscriptId", "m"}, {"analysisType", test.type}}.dump());
        ASSERT_TRUE(reply.ok) << reply.body;
        EXPECT_EQ(reply.body, "null");
        EXPECT_EQ(rows_of(core(), "SELECT id FROM analysis_cache ORDER BY id"), test.left);
    }
}

TEST_F(StoredAnalyses, DeletingAllLeavesOtherManuscriptsAlone) {
    auto reply = call_command(core(), "delete_analysis_cache", R"({"manuscriptId":"m"})");
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(reply.body, "null");
    EXPECT_EQ(rows_of(core(), "SELECT id FROM analysis_cache"), std::vector<std::string>{"n-std"});

    // Deleting for an unknown manuscript succeeds like any other deletion, so callers need not
    // check first whether there is something to delete.
    auto unknown = call_command(core(), "delete_analysis_cache", R"({"manuscriptId":"nothing"})");
    ASSERT_TRUE(unknown.ok);
    EXPECT_EQ(unknown.body, "null");
}

// The core creates this store from nothing, without the old table of the fixture above, so the
// rule is checked for a new schema as well.
TEST(StoredAnalysesOfANewStore, AnInsertWithoutATypeIsStandard) {
    auto started = start_core();
    auto& core = *started->core;
    run_sql(core,
            "INSERT INTO manuscripts (id, title, user_sub) VALUES ('m', 'T', 'ann');"
            "INSERT INTO analysis_cache (id, manuscript_id, version_hash) VALUES ('a', 'm', 'h1')");
    sign_in_as(core, "ann");
    // Asking for the type by name shows that the row is also found as standard, and not merely
    // labelled so in the reply.
    auto reply = call_command(core, "get_analysis_cache",
                              R"({"manuscriptId":"m","versionHash":"h1","analysisType":"standard"})");
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(Json::parse(reply.body)["analysis_type"], "standard");
}

}  // namespace
}  // namespace pelmora::testing
