// The local stand-in of the analysis service answers the app's own client:
// an imported manuscript analysed in each of the three types through the real
// run_analysis (credit check, submission, polls while the job is pending,
// reading the result, storing it), with every section of the type filled and
// the request's characters named; and the credits charged for it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "service/analysis_job.hpp"
#include "service_test_fixture.hpp"
#include "standin_analysis_service.hpp"
#include "support/manuscript_fixtures.hpp"

namespace pelmora::testing {
namespace {

using Json = nlohmann::json;

// Imports a small novel, confirms the characters found in it, and runs analyses against a service
// in a child process, reached over HTTP with signed tokens. SetUp does the import and keeps the
// manuscript id, version hash and confirmed names that the tests compare with later replies. Waits
// between polls pass on a fake clock, so they take no real time. Mara and Jonah appear in every
// chapter of the text, which gives the import names to find.
const std::vector<DocxParagraph> kNovel = {
    {"Chapter 1", "Heading1"},
    {"Mara met Jonah at the harbour, and later Jonah saw Mara again.", ""},
    {"\u201cWe leave at dawn,\u201d Mara said. Jonah said nothing for a while.", ""},
    {"Chapter 2", "Heading1"},
    {"Mara said she would wait for Jonah until the tide turned.", ""},
    {"\u201cI will come back for the letter,\u201d Jonah said, and Mara smiled.", ""},
    {"Chapter 3", "Heading1"},
    {"Mara said goodbye to everyone on the quay, and Jonah watched Mara go.", ""},
};

// The first test checks all of these for each type and expects null for those the type does not
// list. A section named in a case but missing here would go unchecked.
const char* const kOptionalSections[] = {"continuity_errors", "dialogue_analysis",   "show_tell_instances",
                                         "on_the_nose_dialogue", "pacing_map",     "thematic_analysis",
                                         "dead_weight_scenes", "pov_breaks"};

// A section that holds something: not null, not an empty list or object.
bool filled(const Json& section) { return !section.is_null() && !section.empty(); }

// Does not build on ServiceTest, because that fixture's service is the scripted fake; only the
// fake clock and the start helper are shared with it.
class StandInReportsTest : public ::testing::Test {
protected:
    // The order matters: the import needs a signed-in writer, and the characters exist only after
    // the import. The writer's name must equal the subject of the token used for the analyses.
    void SetUp() override {
        started_ = start_core_for_service(service_.base_url(), time_);
        sign_in_as(core(), "writer-0042");
        write_docx(source_.path() / "Tide.docx", kNovel);
        auto imported = call("import_manuscript", Json{{"filePath", (source_.path() / "Tide.docx").string()}}.dump());
        ASSERT_TRUE(imported.ok) << imported.body;
        manuscript_id_ = Json::parse(imported.body)["id"];
        version_hash_ = Json::parse(imported.body)["version_hash"];
        // The writer's review: every character found is confirmed.
        for (const auto& character : Json::parse(call("get_characters", manuscript_args()).body)) {
            // Approval goes through the command, not SQL, so the analysis sees characters
            // confirmed the way the app does it.
            auto approved = call("approve_character", Json{{"characterId", character["id"]}}.dump());
            ASSERT_TRUE(approved.ok) << approved.body;
            confirmed_names_.insert(character["canonical_name"]);
        }
    }

    CoreState& core() { return *started_->core; }
    CommandReply call(const std::string& name, const std::string& args) { return call_command(core(), name, args); }
    std::string manuscript_args() const { return Json{{"manuscriptId", manuscript_id_}}.dump(); }

    StandInAnalysisService service_;
    FakeMonotonicTime time_;
    TempDir source_;
    // Declared after time_ and service_, so it is destroyed before them; the core's clock and
    // sleep callbacks hold a reference to time_.
    std::unique_ptr<StartedCore> started_;
    std::string manuscript_id_;
    std::string version_hash_;
    // A set, so the comparison with a report's names ignores order.
    std::set<std::string> confirmed_names_;
};

TEST_F(StandInReportsTest, EachTypeIsReadStoredAndNamesTheRequestsCharacters) {
    // Without this check, an import that found nobody could pass the name comparison below with
    // two empty sets.
    ASSERT_FALSE(confirmed_names_.empty()) << "the import found no character";
    struct Case {
        const char* type;
        int cost;
        bool deep_recommended;
        std::set<std::string> sections;  // the optional sections the type fills
    };
    // The costs add up to 1 + 2 + 3 = 6 credits, which the balance check at the end relies on.
    // Only the standard type recommends a deep analysis.
    const Case cases[] = {
        {"standard", 1, true, {}},
        {"deep", 2, false, {"continuity_errors", "dialogue_analysis", "show_tell_instances", "on_the_nose_dialogue"}},
        {"structural", 3, false,
         {"dialogue_analysis", "pacing_map", "thematic_analysis", "dead_weight_scenes", "pov_breaks"}},
    };
    const std::string token = service_.access_token("writer-0042");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.type);
        auto reply = call("run_analysis",
                          Json{{"manuscriptId", manuscript_id_}, {"accessToken", token}, {"analysisType", row.type}}.dump());
        ASSERT_TRUE(reply.ok) << reply.body;
        auto analysis = Json::parse(reply.body);
        EXPECT_EQ(analysis["analysis_type"], row.type);
        EXPECT_EQ(analysis["credits_used"], row.cost);
        EXPECT_EQ(analysis["deep_recommended"], row.deep_recommended);
        EXPECT_TRUE(analysis["full_report"].get<std::string>().starts_with("This report comes from the local stand-in"));

        std::set<std::string> analysed;
        // Sections are stored as JSON text inside the JSON reply, so each one is parsed a second
        // time.
        for (const auto& character : Json::parse(analysis["character_analyses"].get<std::string>())) {
            analysed.insert(character["name"]);
            EXPECT_GT(character["scene_count"].get<int>(), 0) << character["name"];
        }
        // Equality works both ways: no confirmed character may be missing and no other name may
        // appear.
        EXPECT_EQ(analysed, confirmed_names_);
        EXPECT_TRUE(filled(Json::parse(analysis["timeline_analysis"].get<std::string>())));
        EXPECT_TRUE(filled(Json::parse(analysis["plot_thread_analysis"].get<std::string>())));
        for (const char* section : kOptionalSections) {
            SCOPED_TRACE(section);
            if (row.sections.contains(section)) {
                // Stops here if the section is not text, since get<std::string>() would throw on a
                // null.
                ASSERT_TRUE(analysis[section].is_string());
                EXPECT_TRUE(filled(Json::parse(analysis[section].get<std::string>())));
            } else {
                // On a non-const object, operator[] adds a null for a missing key, so an absent
                // section passes here just like an explicit null.
                EXPECT_TRUE(analysis[section].is_null());
            }
        }
    }
    // Each job was pending for two polls before it completed.
    auto sleeps = time_.sleeps();
    // Two pending polls and the completing one make three waits per job, and three jobs make 9.
    // Waits of any other length are not counted.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), pelmora::service::kPollInterval), 9);

    auto balance = call("get_credit_balance", Json{{"accessToken", token}}.dump());
    ASSERT_TRUE(balance.ok) << balance.body;
    // An account starts with 10 credits, as the next test shows, and the three runs cost 6,
    // leaving 4.
    EXPECT_EQ(balance.body, "4");
}

// Each test has its own service process, so the runs of the other test cannot affect these
// balances.
TEST_F(StandInReportsTest, AnotherWritersAccountIsItsOwnAndAForgedTokenIsRefused) {
    auto other = call("get_credit_balance", Json{{"accessToken", service_.access_token("writer-0043")}}.dump());
    ASSERT_TRUE(other.ok) << other.body;
    EXPECT_EQ(other.body, "10");

    // Another writer's claims under this writer's signature.
    std::string token = service_.access_token("writer-0042");
    // The token has the form header.claims.signature, so the two dots mark where the claims begin
    // and end.
    auto first_dot = token.find('.');
    auto second_dot = token.find('.', first_dot + 1);
    std::string claims = *auth::decode_base64url(token.substr(first_dot + 1, second_dot - first_dot - 1));
    // 11 is the length of "writer-0042"; only the subject changes, while audience and expiry stay
    // valid.
    claims.replace(claims.find("writer-0042"), 11, "writer-0043");
    // The last piece starts at the second dot and carries the old signature, which was computed
    // over the old claims and so no longer matches.
    std::string forged = token.substr(0, first_dot + 1) + auth::encode_base64url(claims) + token.substr(second_dot);

    auto refused = call("run_analysis", Json{{"manuscriptId", manuscript_id_}, {"accessToken", forged}}.dump());
    ASSERT_FALSE(refused.ok);
    EXPECT_TRUE(refused.body.starts_with("backend error 401: ")) << refused.body;
    // "null" means no analysis is cached for this version: the refused run must store nothing.
    EXPECT_EQ(call("get_analysis_cache", Json{{"manuscriptId", manuscript_id_}, {"versionHash", version_hash_}}.dump()).body,
              "null");
}

}  // namespace
}  // namespace pelmora::testing
