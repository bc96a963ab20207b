// Every store command that takes an id acts only on the signed-in writer's
// manuscripts: another account's id is answered like an id that names
// nothing, and nobody signed in is refused outright.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/error_texts.hpp"
#include "support/core_fixture.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

// One command with two sets of arguments of the same shape: the first names rows that belong to
// ann, the second names ids that exist nowhere.
struct Call {
    const char* command;
    const char* args_on_anns_data;
    const char* args_on_unknown_ids;
};

// Both the ownership test and the signed-out test run through this table, so a new command that
// takes an id gets both checks from one entry. The arguments on ann's data must give her a visible
// result, either a different answer or a changed store, because the last check of the ownership
// test depends on it.
const Call kCallsWithIds[] = {
    {"get_manuscript", R"({"id":"m"})", R"({"id":"x"})"},
    {"update_manuscript", R"({"manuscriptId":"m","title":"Mine now","author":"Bob"})",
     R"({"manuscriptId":"x","title":"Mine now","author":"Bob"})"},
    {"set_narrator", R"({"manuscriptId":"m","narratorName":"Bob"})", R"({"manuscriptId":"x","narratorName":"Bob"})"},
    {"delete_manuscript", R"({"id":"m"})", R"({"id":"x"})"},
    {"get_scenes", R"({"manuscriptId":"m"})", R"({"manuscriptId":"x"})"},
    {"get_characters", R"({"manuscriptId":"m"})", R"({"manuscriptId":"x"})"},
    {"get_scene_characters", R"({"manuscriptId":"m"})", R"({"manuscriptId":"x"})"},
    {"get_character_connections", R"({"manuscriptId":"m"})", R"({"manuscriptId":"x"})"},
    {"add_character", R"({"manuscriptId":"m","name":"Intruder"})", R"({"manuscriptId":"x","name":"Intruder"})"},
    {"delete_character", R"({"characterId":"c1"})", R"({"characterId":"x"})"},
    {"merge_characters", R"({"sourceId":"c2","targetId":"c1"})", R"({"sourceId":"x","targetId":"y"})"},
    {"approve_character", R"({"characterId":"c2"})", R"({"characterId":"x"})"},
    {"get_analysis_cache", R"({"manuscriptId":"m","versionHash":"h1"})", R"({"manuscriptId":"x","versionHash":"h1"})"},
    {"delete_analysis_cache", R"({"manuscriptId":"m"})", R"({"manuscriptId":"x"})"},
    {"delete_analysis_cache_by_type", R"({"manuscriptId":"m","analysisType":"deep"})",
     R"({"manuscriptId":"x","analysisType":"deep"})"},
};

TEST(StoreOwnership, AnotherAccountsIdsAnswerLikeUnknownIdsAndChangeNothing) {
    for (const auto& call : kCallsWithIds) {
        SCOPED_TRACE(call.command);
        // A new store for each command, since the call made as ann at the end may delete or change
        // rows.
        auto started = start_core();
        auto& core = *started->core;
        seed_library(core, "ann");
        // Bob gets a library of his own, so an answer that wrongly mixed in his rows, or a delete
        // that hit them, would show up too.
        seed_library(core, "bob", "bob-");
        const auto before = dump_store(core);

        sign_in_as(core, "bob");
        auto on_anns = call_command(core, call.command, call.args_on_anns_data);
        auto on_unknown = call_command(core, call.command, call.args_on_unknown_ids);
        // Comparing the two replies with each other covers refusals and empty answers alike.
        // Whatever a command says about an unknown id, it must say the same about ann's, so bob
        // cannot learn that the row exists.
        EXPECT_EQ(on_anns.ok, on_unknown.ok);
        EXPECT_EQ(on_anns.body, on_unknown.body);
        EXPECT_EQ(dump_store(core), before);

        // Ann herself gets her data, so the empty answers above are not vacuous.
        sign_in_as(core, "ann");
        auto as_owner = call_command(core, call.command, call.args_on_anns_data);
        EXPECT_TRUE(as_owner.ok) << as_owner.body;
        // Reads prove themselves by the answer: get_scenes gives bob an empty list and ann her
        // scenes. Writes may reply alike, as approve_character does with null, and then the
        // changed store is the proof.
        EXPECT_TRUE(as_owner.body != on_anns.body || dump_store(core) != before);
    }
}

TEST(StoreOwnership, MergingIntoAnotherAccountsCharacterIsRefused) {
    auto started = start_core();
    auto& core = *started->core;
    seed_library(core, "ann");
    seed_library(core, "bob", "bob-");
    const auto before = dump_store(core);
    sign_in_as(core, "bob");
    // The source is bob's own character, so the check on the source passes and only the target is
    // foreign. The error is the one used for a target that does not exist.
    auto merged = call_command(core, "merge_characters", R"({"sourceId":"bob-c1","targetId":"c1"})");
    EXPECT_FALSE(merged.ok);
    EXPECT_EQ(merged.body, texts::kMergeTargetNotInManuscript);
    EXPECT_EQ(dump_store(core), before);
}

TEST(StoreOwnership, NobodySignedInIsRefusedBeforeAnyRowIsTouched) {
    auto started = start_core();
    auto& core = *started->core;
    // Listing would adopt this unowned row if it ran without an account, and the dump at the end
    // would show the change.
    run_sql(core, "INSERT INTO manuscripts (id, title, user_sub) VALUES ('legacy', 'L', '')");
    seed_library(core, "ann");
    const auto before = dump_store(core);
    // sign_in_as is not called in this test. The helper uses EXPECT, so one command that gets
    // through does not hide the results of the others.
    auto check = [&](const char* command, const char* args) {
        auto reply = call_command(core, command, args);
        EXPECT_FALSE(reply.ok) << command;
        EXPECT_EQ(reply.body, texts::kNotAuthenticated) << command;
    };
    // Called on its own because it takes no id and is therefore not in the table.
    check("get_manuscripts", "{}");
    for (const auto& call : kCallsWithIds) check(call.command, call.args_on_anns_data);
    EXPECT_EQ(dump_store(core), before);
}

}  // namespace
}  // namespace pelmora::testing
