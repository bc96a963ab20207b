// Adding, approving, merging and deleting characters against a real store,
// including the rollback of a merge or delete that fails midway.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/error_texts.hpp"
#include "support/core_fixture.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

using Json = nlohmann::json;

// 2024-06-01T12:30:00.250Z
const SystemTime kFixedNow = SystemTime(std::chrono::nanoseconds(1717245000250000000LL));

// The clock is replaced through the callback of start_core, so the time stamped on a new character
// can be compared exactly. The account that is signed in must be the one that owns the seeded
// rows, or the commands would not find them.
std::unique_ptr<StartedCore> start_library() {
    auto started = start_core([](AppHandle& app) { app.clock = [] { return kFixedNow; }; });
    seed_library(*started->core, "ann");
    sign_in_as(*started->core, "ann");
    return started;
}

TEST(AddCharacter, TrimsTheNameAndKeepsAliasesAsTyped) {
    // A case that leaves out manuscriptId is run against the seeded manuscript m.
    struct Case {
        const char* name;
        Json args;
        bool ok;
        // Holds the expected name when ok is true and the whole error text when it is false, in
        // which case aliases is not looked at.
        const char* canonical_name_or_error;
        Json aliases;
    };
    // The name cases use a no-break space and an em space besides ASCII blanks, so trimming has to
    // know Unicode white space. A name that is empty after trimming is refused just like one that
    // was empty from the start.
    const Case cases[] = {
        {"plain name", {{"name", "Ines"}, {"aliases", "Inés, Nessa"}}, true, "Ines", "Inés, Nessa"},
        {"blanks around the name are trimmed", {{"name", " \u00a0Ines\t"}}, true, "Ines", nullptr},
        {"blanks in aliases are kept", {{"name", "Ines"}, {"aliases", "  Nessa ,Ine "}}, true, "Ines",
         "  Nessa ,Ine "},
        {"null aliases are absent", {{"name", "Ines"}, {"aliases", nullptr}}, true, "Ines", nullptr},
        {"an empty name fails", {{"name", ""}}, false, texts::kNameCannotBeEmpty, nullptr},
        {"a name of blanks fails", {{"name", " \u2003\n"}}, false, texts::kNameCannotBeEmpty, nullptr},
        {"an unknown manuscript fails", {{"name", "Ines"}, {"manuscriptId", "nothing"}}, false,
         texts::kForeignKeyConstraintFailed, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto started = start_library();
        auto& core = *started->core;
        // Taken before the call, so a refused add can be shown to have left no partial row behind.
        const auto before = dump_store(core);
        Json args = test.args;
        // The arguments were copied because the cases are const. The default is filled in only
        // where a case names no manuscript of its own.
        if (!args.contains("manuscriptId")) args["manuscriptId"] = "m";

        auto reply = call_command(core, "add_character", args.dump());
        // ASSERT ends the whole test here, so later cases do not run after a wrong outcome; the
        // body would otherwise be parsed as the wrong kind of answer.
        ASSERT_EQ(reply.ok, test.ok) << reply.body;
        if (!test.ok) {
            EXPECT_EQ(reply.body, test.canonical_name_or_error);
            EXPECT_EQ(dump_store(core), before);
            continue;
        }
        auto added = Json::parse(reply.body);
        // The id is not among the arguments and cannot be known beforehand. Its length is checked,
        // and its value is then copied into the expected record.
        const std::string id = added["id"];
        EXPECT_EQ(id.size(), 36u);
        // Whole objects are compared, so an extra or a missing field fails as well. A character
        // added by hand is verified at once and starts at 0 appearances, not NULL. That matters
        // for a later merge, where a target with a NULL total stays NULL.
        Json expected = {{"id", id},
                         {"manuscript_id", "m"},
                         {"canonical_name", test.canonical_name_or_error},
                         {"aliases", test.aliases},
                         {"archetype", nullptr},
                         {"first_scene_id", nullptr},
                         {"last_scene_id", nullptr},
                         {"total_appearances", 0},
                         {"extracted_at", "2024-06-01T12:30:00.250+00:00"},
                         {"confidence", 1.0},
                         {"nlp_verified", true},
                         {"context_snippets", nullptr}};
        EXPECT_EQ(added, expected);

        // Read back, the stored character is the one replied.
        auto listed = call_command(core, "get_characters", R"({"manuscriptId":"m"})");
        ASSERT_TRUE(listed.ok);
        // The list also holds the seeded characters, so the new one is looked up by id. Without
        // this flag, a character missing from the list would pass unnoticed.
        bool found = false;
        for (const auto& character : Json::parse(listed.body)) {
            if (character["id"] == id) {
                EXPECT_EQ(character, expected);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(ApproveCharacter, ConfirmsAndDropsTheSnippets) {
    auto started = start_library();
    auto& core = *started->core;
    // c2 is seeded as not verified and with a snippet, so both columns have to change for this
    // test to pass.
    auto approved = call_command(core, "approve_character", R"({"characterId":"c2"})");
    ASSERT_TRUE(approved.ok) << approved.body;
    EXPECT_EQ(approved.body, "null");
    EXPECT_EQ(rows_of(core, "SELECT nlp_verified, context_snippets FROM characters WHERE id = 'c2'"),
              std::vector<std::string>{"1|NULL"});

    // An id that names nothing is no error: the reply is the same null as for a real approval, so
    // a caller cannot tell the two apart from it.
    auto unknown = call_command(core, "approve_character", R"({"characterId":"nothing"})");
    ASSERT_TRUE(unknown.ok);
    EXPECT_EQ(unknown.body, "null");
}

TEST(DeleteCharacter, RemovesTheCharacterAndItsLinksAndKeepsTheScenes) {
    auto started = start_library();
    auto& core = *started->core;
    auto deleted = call_command(core, "delete_character", R"({"characterId":"c1"})");
    ASSERT_TRUE(deleted.ok) << deleted.body;
    EXPECT_EQ(rows_of(core, "SELECT id FROM characters ORDER BY id"), std::vector<std::string>{"c2"});
    // The seed links c1 to s1 and s2, and c2 to s1. Only the link of c2 is left, which leaves s2
    // without any character, yet the scene itself has to stay.
    EXPECT_EQ(rows_of(core, "SELECT scene_id, character_id FROM scene_characters"),
              std::vector<std::string>{"s1|c2"});
    EXPECT_EQ(rows_of(core, "SELECT id FROM scenes ORDER BY id"), (std::vector<std::string>{"s1", "s2"}));
}

TEST(DeleteCharacter, AFailureKeepsTheLinksToo) {
    auto started = start_library();
    auto& core = *started->core;
    const auto before = dump_store(core);
    // In SQLite, RAISE(ABORT) undoes the failing statement but leaves earlier statements of the
    // same transaction in place. If links were already removed by then, only a rollback by the
    // command brings them back.
    run_sql(core,
            "CREATE TRIGGER refuse_character_delete BEFORE DELETE ON characters "
            "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    auto deleted = call_command(core, "delete_character", R"({"characterId":"c1"})");
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(deleted.body, "forced failure");
    // The trigger is dropped before the second dump, so the schema is again what it was when the
    // first dump was taken.
    run_sql(core, "DROP TRIGGER refuse_character_delete");
    EXPECT_EQ(dump_store(core), before);
}

TEST(MergeCharacters, FoldsTheSourceIntoTheTarget) {
    // Seeded: c1 (3 appearances) in s1 and s2; c2 (2) in s1.
    struct Case {
        const char* name;
        // SQL run on the seeded store before the merge, used to take away a total.
        const char* setup;
        const char* source;
        const char* target;
        std::vector<std::string> characters;  // id|total|name
        std::vector<std::string> links;       // scene|character
    };
    // In the first case c1 and c2 are both in s1, so moving the link of c2 would repeat the link
    // c1 already has; one is kept and the totals add up to 3 + 2 = 5. A NULL total in the source
    // counts as nothing and leaves 3, whereas a NULL total in the target stays NULL although the
    // source has 2.
    const Case cases[] = {
        {"a shared scene keeps one link of the target", "", "c2", "c1", {"c1|5|Mara"}, {"s1|c1", "s2|c1"}},
        {"links of the source move to the target", "", "c1", "c2", {"c2|5|Tobin"}, {"s1|c2", "s2|c2"}},
        {"a source without a total leaves the target's", "UPDATE characters SET total_appearances = NULL "
                                                         "WHERE id = 'c2'",
         "c2", "c1", {"c1|3|Mara"}, {"s1|c1", "s2|c1"}},
        {"a target without a total keeps none", "UPDATE characters SET total_appearances = NULL WHERE id = 'c1'",
         "c2", "c1", {"c1|NULL|Mara"}, {"s1|c1", "s2|c1"}},
        {"a character merged into itself stays as it was", "", "c1", "c1", {"c1|3|Mara", "c2|2|Tobin"},
         {"s1|c1", "s1|c2", "s2|c1"}},
        {"an unknown source changes nothing", "", "nothing", "c1", {"c1|3|Mara", "c2|2|Tobin"},
         {"s1|c1", "s1|c2", "s2|c1"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from a new store, because a merge deletes the source and would change
        // what the next case sees.
        auto started = start_library();
        auto& core = *started->core;
        if (*test.setup) run_sql(core, test.setup);
        auto merged = call_command(core, "merge_characters",
                                   Json{{"sourceId", test.source}, {"targetId", test.target}}.dump());
        // Merging a character into itself and merging an unknown source also succeed with null, so
        // the rows compared below are what tells these cases from a real merge.
        ASSERT_TRUE(merged.ok) << merged.body;
        EXPECT_EQ(merged.body, "null");
        // rows_of joins the columns of a row with a bar and writes a missing value as NULL, which
        // is the form the expected lists use.
        EXPECT_EQ(rows_of(core, "SELECT id, total_appearances, canonical_name FROM characters ORDER BY id"),
                  test.characters);
        EXPECT_EQ(rows_of(core, "SELECT scene_id, character_id FROM scene_characters ORDER BY 1, 2"), test.links);
    }
}

TEST(MergeCharacters, RefusesATargetOutsideTheSourcesManuscript) {
    struct Case {
        const char* name;
        const char* target;
    };
    const Case cases[] = {
        {"a target that does not exist", "nothing"},
        {"a target in another manuscript of the same writer", "other-c1"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto started = start_library();
        auto& core = *started->core;
        // The prefix gives the second library its own ids, such as other-c1. It belongs to the
        // same writer, so the refusal depends on the manuscript and not on the account.
        seed_library(core, "ann", "other-");
        const auto before = dump_store(core);
        auto merged =
            call_command(core, "merge_characters", Json{{"sourceId", "c1"}, {"targetId", test.target}}.dump());
        EXPECT_FALSE(merged.ok);
        // Both cases give the same text, so the error does not tell whether the target exists
        // elsewhere.
        EXPECT_EQ(merged.body, texts::kMergeTargetNotInManuscript);
        EXPECT_EQ(dump_store(core), before);
    }
}

TEST(MergeCharacters, AFailureMidwayRollsEverythingBack) {
    auto started = start_library();
    auto& core = *started->core;
    // The dump is taken before the trigger exists and compared after it is dropped, so the two can
    // differ only in what the merge left behind.
    const auto before = dump_store(core);
    // Links are moved and totals summed before the source is deleted.
    run_sql(core,
            "CREATE TRIGGER refuse_character_delete BEFORE DELETE ON characters "
            "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    auto merged = call_command(core, "merge_characters", R"({"sourceId":"c2","targetId":"c1"})");
    EXPECT_FALSE(merged.ok);
    EXPECT_EQ(merged.body, "forced failure");
    run_sql(core, "DROP TRIGGER refuse_character_delete");
    EXPECT_EQ(dump_store(core), before);

    // The retry shows that the failed merge left no transaction open. The total also proves the
    // rollback: 3 + 2 gives 5, while a sum kept from the first attempt would give 5 + 2 = 7.
    auto retried = call_command(core, "merge_characters", R"({"sourceId":"c2","targetId":"c1"})");
    ASSERT_TRUE(retried.ok) << retried.body;
    EXPECT_EQ(rows_of(core, "SELECT id, total_appearances FROM characters"), std::vector<std::string>{"c1|5"});
}

}  // namespace
}  // namespace pelmora::testing
