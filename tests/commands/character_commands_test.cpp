// The scene and character read commands against a real store: their orders
// and the fields they carry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/core_fixture.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

using Json = nlohmann::json;

// Values come back as JSON text in the order of the reply, so a string keeps its quotes: id s1 is
// returned as "s1" with the quotes, and the expected lists are written that way. The records are
// read as const, so the field has to be present in each of them; it may be null.
std::vector<std::string> field_of(const std::string& reply_body, const char* field) {
    std::vector<std::string> values;
    for (const auto& record : Json::parse(reply_body)) {
        values.push_back(record[field].is_null() ? "null" : record[field].dump());
    }
    return values;
}

// Googletest builds a new fixture for each test, so rows that one test inserts are not there for
// the next. The ids c1, c2, s1 and s2 in the expectations come from seed_library.
class CharacterReads : public ::testing::Test {
protected:
    void SetUp() override {
        started_ = start_core();
        seed_library(core(), "ann");
        sign_in_as(core(), "ann");
    }
    CoreState& core() { return *started_->core; }
    // EXPECT is used because ASSERT can only leave a function that returns void. After a refused
    // command the error text is returned as if it were the reply, and the test goes on with it.
    std::string call_ok(const std::string& command, const std::string& args) {
        auto reply = call_command(core(), command, args);
        EXPECT_TRUE(reply.ok) << command << ": " << reply.body;
        return reply.body;
    }
    std::unique_ptr<StartedCore> started_;
};

TEST_F(CharacterReads, UnknownManuscriptsReadAsEmptyLists) {
    for (const char* command : {"get_scenes", "get_characters", "get_scene_characters", "get_character_connections"}) {
        EXPECT_EQ(call_ok(command, R"({"manuscriptId":"nothing"})"), "[]") << command;
    }
}

TEST_F(CharacterReads, ScenesComeInPositionOrderWithoutTheirText) {
    // Positions -1 and 7 lie on either side of the seeded scenes, and both rows are inserted after
    // them. An answer in insertion order would put a-first third instead of first.
    run_sql(core(),
            "INSERT INTO scenes (id, manuscript_id, position, content) VALUES ('a-first', 'm', -1, 'x'), "
            "('z-last', 'm', 7, 'y')");
    auto body = call_ok("get_scenes", R"({"manuscriptId":"m"})");
    EXPECT_EQ(field_of(body, "id"), (std::vector<std::string>{R"("a-first")", R"("s1")", R"("s2")", R"("z-last")"}));
    EXPECT_EQ(body.find("full text"), std::string::npos);
    // Plain Json sorts keys by name, while ordered_json keeps them as they were sent, so this dump
    // also pins the field order. Index 1 is s1 because a-first stands before it. Unset columns
    // must appear as null and may not be left out.
    EXPECT_EQ(nlohmann::ordered_json::parse(body)[1].dump(),
              R"({"id":"s1","manuscript_id":"m","chapter_number":1,"scene_number":1,"position":0,"title":null,)"
              R"("content_preview":null,"word_count":null,"location":null,"timeline_marker":null,"synopsis":null})");
}

TEST_F(CharacterReads, CharactersComeMostAppearancesFirstWithAbsentCountsLast) {
    // With the seeded totals of 3 for c1 and 2 for c2, the order is 40, 3, 2, 0, NULL. A missing
    // count is thus kept apart from a count of zero and comes after it.
    run_sql(core(),
            "INSERT INTO characters (id, manuscript_id, canonical_name, total_appearances) VALUES "
            "('c-none', 'm', 'Nobody', NULL), ('c-many', 'm', 'Everyone', 40), ('c-zero', 'm', 'Ghost', 0)");
    auto body = call_ok("get_characters", R"({"manuscriptId":"m"})");
    EXPECT_EQ(field_of(body, "id"),
              (std::vector<std::string>{R"("c-many")", R"("c1")", R"("c2")", R"("c-zero")", R"("c-none")"}));
    auto characters = Json::parse(body);
    // Index 1 is c1 and index 2 is c2 in the order checked above. The flag must be a JSON boolean,
    // not the number held in the column, and the snippets are a string that contains JSON text,
    // not an array.
    EXPECT_EQ(characters[1]["nlp_verified"], true);
    EXPECT_EQ(characters[2]["nlp_verified"], false);
    EXPECT_EQ(characters[2]["context_snippets"], R"(["Tobin ran"])");
}

TEST_F(CharacterReads, SceneLinksComeInSceneIdOrderWithTheCharactersName) {
    // "b-scene" is first in the manuscript but sorts after "a-scene" by text.
    run_sql(core(),
            "INSERT INTO scenes (id, manuscript_id, position) VALUES ('b-scene', 'm', 0), ('a-scene', 'm', 9);"
            "INSERT INTO scene_characters (scene_id, character_id) VALUES ('b-scene', 'c2'), ('a-scene', 'c2')");
    auto body = call_ok("get_scene_characters", R"({"manuscriptId":"m"})");
    // s1 is listed twice because c1 and c2 are both linked to it. Only scene ids are compared, so
    // the order of the two links within s1 is left open.
    EXPECT_EQ(field_of(body, "scene_id"),
              (std::vector<std::string>{R"("a-scene")", R"("b-scene")", R"("s1")", R"("s1")", R"("s2")"}));
    EXPECT_EQ(nlohmann::ordered_json::parse(body)[0].dump(),
              R"({"scene_id":"a-scene","character_id":"c2","canonical_name":"Tobin"})");
}

TEST_F(CharacterReads, ConnectionsCountSharedScenesOncePerPair) {
    // c1 and c2 share s1, s3 and s4; c3 shares no scene with anybody.
    run_sql(core(),
            "INSERT INTO scenes (id, manuscript_id, position) VALUES ('s3', 'm', 2), ('s4', 'm', 3), ('s5', 'm', 4);"
            "INSERT INTO characters (id, manuscript_id, canonical_name) VALUES ('c3', 'm', 'Loner');"
            "INSERT INTO scene_characters (scene_id, character_id) VALUES ('s3', 'c1'), ('s3', 'c2'), "
            "('s4', 'c2'), ('s4', 'c1'), ('s5', 'c3')");
    // The links of s4 are inserted with c2 before c1, yet they count towards the same pair: s1, s3
    // and s4 make 3. Comparing the whole body also rules out a mirrored c2/c1 record and any
    // record for c3.
    auto body = call_ok("get_character_connections", R"({"manuscriptId":"m"})");
    EXPECT_EQ(body, R"([{"character_id_a":"c1","character_id_b":"c2","shared_scene_count":3}])");
}

}  // namespace
}  // namespace pelmora::testing
