// The JSON form of each record: every member, in field order, compact.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "models/record_json.hpp"

namespace pelmora {
namespace {

// Only a few members of each record are set, so the expected text also fixes how the unset ones
// appear: optional members as null, the plain flag deep_recommended as false.
TEST(RecordJson, EachRecordInFieldOrder) {
    Manuscript manuscript;
    manuscript.id = "m1";
    // The quotes must come out escaped, as \"one\", or the JSON string would end early.
    manuscript.title = "Tale \"one\"";
    manuscript.word_count = 1200;
    manuscript.narrative_perspective = "first_person";

    Scene scene;
    scene.id = "s1";
    scene.manuscript_id = "m1";
    // Zero is a value and must print as 0; treating it as unset would give null.
    scene.position = 0;

    Character character;
    character.id = "c1";
    character.manuscript_id = "m1";
    character.canonical_name = "Anna";
    // A whole number keeps its fraction and prints as 1.0, not 1.
    character.confidence = 1.0;
    character.nlp_verified = true;

    AnalysisCache analysis;
    analysis.id = "a1";
    analysis.manuscript_id = "m1";
    analysis.credits_used = 2;
    analysis.analysis_type = "deep";

    struct Case {
        const char* name;
        // The text is produced while the table is built and later compared whole, so a missing
        // member, a changed order or an added space fails the row.
        std::string json;
        const char* expected;
    };
    const Case cases[] = {
        {"manuscript", to_json(manuscript),
         R"({"id":"m1","title":"Tale \"one\"","author":null,"file_path":null,"file_format":null,"word_count":1200,)"
         R"("language_code":null,"version_hash":null,"imported_at":null,"last_modified_at":null,)"
         R"("narrative_perspective":"first_person","narrator_name":null})"},
        {"scene", to_json(scene),
         R"({"id":"s1","manuscript_id":"m1","chapter_number":null,"scene_number":null,"position":0,"title":null,)"
         R"("content_preview":null,"word_count":null,"location":null,"timeline_marker":null,"synopsis":null})"},
        {"character", to_json(character),
         R"({"id":"c1","manuscript_id":"m1","canonical_name":"Anna","aliases":null,"archetype":null,)"
         R"("first_scene_id":null,"last_scene_id":null,"total_appearances":null,"extracted_at":null,)"
         R"("confidence":1.0,"nlp_verified":true,"context_snippets":null})"},
        {"scene link", to_json(SceneCharacter{"s1", "c1", "Anna"}),
         R"({"scene_id":"s1","character_id":"c1","canonical_name":"Anna"})"},
        {"connection", to_json(CharacterConnection{"a", "b", 3}),
         R"({"character_id_a":"a","character_id_b":"b","shared_scene_count":3})"},
        {"analysis", to_json(analysis),
         R"({"id":"a1","manuscript_id":"m1","version_hash":null,"character_analyses":null,"timeline_analysis":null,)"
         R"("dialogue_analysis":null,"plot_thread_analysis":null,"full_report":null,"prompt_version":null,)"
         R"("generated_at":null,"credits_used":2,"analysis_type":"deep","continuity_errors":null,)"
         R"("deep_recommended":false,"show_tell_instances":null,"on_the_nose_dialogue":null,"pacing_map":null,)"
         R"("thematic_analysis":null,"dead_weight_scenes":null,"pov_breaks":null})"},
        {"session tokens", to_json(AuthStateInfo{"at", std::nullopt}), R"({"access_token":"at","id_token":null})"},
        {"empty list", to_json(std::vector<Scene>{}), "[]"},
        {"absent record", to_json(std::optional<Manuscript>{}), "null"},
        {"list of links", to_json(std::vector<SceneCharacter>{{"s", "c", "A"}, {"s", "d", "B"}}),
         R"([{"scene_id":"s","character_id":"c","canonical_name":"A"},)"
         R"({"scene_id":"s","character_id":"d","canonical_name":"B"}])"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's name tells which record
    // differs.
    for (const auto& row : cases) EXPECT_EQ(row.json, row.expected) << row.name;
}

// The comma in each pattern marks the end of the number: 0.1 printed as 0.10000000000000001 would
// not match "0.1,". JSON has no numeral for NaN or infinity, hence null for both.
TEST(RecordJson, ConfidenceIsShortestRoundTripOrNullWhenNotFinite) {
    Character character;
    const std::pair<double, const char*> cases[] = {
        {0.1, "\"confidence\":0.1,"},
        {0.85, "\"confidence\":0.85,"},
        {std::nan(""), "\"confidence\":null,"},
        {std::numeric_limits<double>::infinity(), "\"confidence\":null,"},
    };
    for (const auto& [value, expected] : cases) {
        character.confidence = value;
        // The search relies on another member following confidence in the output. If it became the
        // last member, a brace would replace the comma and no pattern would match.
        EXPECT_NE(to_json(character).find(expected), std::string::npos) << to_json(character);
    }
}

}  // namespace
}  // namespace pelmora
