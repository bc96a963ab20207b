// The analysis run against the fake service, with time that passes only when
// the run sleeps: stored-analysis lookup, credit check, submission, polling,
// recovery, storing, and the database lock left free while it waits.
#include <nlohmann/json.hpp>

#include <future>

#include "db/record_rows.hpp"
#include "models/record_json.hpp"
#include "service_test_fixture.hpp"

namespace pelmora::testing {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The sample result in the envelope of a finished job, as a poll would receive it.
const std::string kComplete = std::string(R"({"status":"complete","result":)") + kSampleAnalysisResult + "}";
const std::string kPending = R"({"status":"pending"})";

// Takes the text that group_concat returns apart again: "a,b" gives "a" and "b", and an empty text
// gives an empty list. An id must not contain a comma itself.
std::vector<std::string> split_ids(const std::string& joined) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (start < joined.size()) {
        size_t comma = joined.find(',', start);
        if (comma == std::string::npos) comma = joined.size();
        ids.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

// A scripted reply that closes the connection in place of an answer. The run sees it as a failed
// send, not as an HTTP status.
ScriptedReply dropped() {
    ScriptedReply reply;
    reply.drop_connection = true;
    return reply;
}

// Each test starts with writer-1 signed in and owning m1, a manuscript in English with version
// hash1 and one scene. The tests script the replies of service_ per route, then check the requests
// it recorded and the pauses noted by time_.
class AnalysisRunTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        sign_in_as(core(), "writer-1");
        seed_manuscript("m1", "writer-1", "'en'", "'hash1'");
    }

    // The language and the version hash are pasted in as SQL, so a caller passes "'en'" with its
    // quotes or a bare "NULL". The id and the owner are quoted here and must come without quotes.
    void seed_manuscript(const std::string& id, const std::string& owner, const std::string& language_sql,
                         const std::string& version_hash_sql) {
        sql("INSERT INTO manuscripts (id, title, language_code, version_hash, user_sub) VALUES ('" + id +
            "', 'Tide', " + language_sql + ", " + version_hash_sql + ", '" + owner + "');"
            "INSERT INTO scenes (id, manuscript_id, position, content) VALUES ('" + id + "-s1', '" + id +
            "', 0, 'Mara reads the letter.');");
    }

    CommandReply run(const std::string& args) { return call("run_analysis", args); }

    std::string stored_count() { return query_text("SELECT COUNT(*) FROM analysis_cache"); }

    // The stored row with this id, read as the store commands read it.
    std::string stored_json(const std::string& id) {
        // The guard keeps the connection locked until the row has been read. It is declared before
        // the statement, so the statement is destroyed first, while the lock is still held.
        auto guard = core().db.connection.lock();
        auto statement = Statement::prepare(
            (*guard)->get(), "SELECT " + select_columns<AnalysisCache>() + " FROM analysis_cache WHERE id = ?1");
        EXPECT_TRUE(statement.has_value());
        EXPECT_TRUE(statement->bind(1, id).has_value());
        auto stepped = statement->step();
        // A missing row or a read error comes back as text, so a comparison with the expected JSON
        // fails and shows the reason.
        if (!stepped || *stepped != StepResult::Row) return "no row";
        auto row = read_record<AnalysisCache>(*statement);
        return row ? to_json(*row) : row.error().message;
    }
};

TEST_F(AnalysisRunTest, PendingThenCompleteIsStoredAndReturned) {
    // The two replies answer the first and the second poll in turn.
    service_.script(FakeRoute::Job, {json_reply(200, kPending), json_reply(200, kComplete)});
    auto reply = run(R"({"manuscriptId":"m1","accessToken":"tok"})");
    ASSERT_TRUE(reply.ok) << reply.body;

    auto analysis = Json::parse(reply.body);
    EXPECT_EQ(analysis["manuscript_id"], "m1");
    EXPECT_EQ(analysis["version_hash"], "hash1");
    // The sections are texts that hold JSON, not nested objects, which is why they are compared as
    // strings with sorted keys and no spaces.
    EXPECT_EQ(analysis["character_analyses"], R"({"Mara":{"arc":"rises","role":"protagonist"}})");
    EXPECT_EQ(analysis["timeline_analysis"], R"({"events":[]})");
    EXPECT_EQ(analysis["plot_thread_analysis"], R"([{"resolved":false,"thread":"the letter"}])");
    EXPECT_EQ(analysis["dialogue_analysis"], nullptr);
    EXPECT_EQ(analysis["full_report"], "A steady draft with a clear spine.");
    EXPECT_EQ(analysis["prompt_version"], "v1");
    EXPECT_EQ(analysis["credits_used"], 1);
    EXPECT_EQ(analysis["analysis_type"], "standard");
    EXPECT_EQ(analysis["deep_recommended"], true);
    EXPECT_EQ(analysis["continuity_errors"], nullptr);
    EXPECT_EQ(analysis["pacing_map"], R"({"a":1,"b":2})");
    EXPECT_TRUE(analysis["generated_at"].get<std::string>().ends_with("+00:00"));

    // The reply, the stored row and the answer of get_analysis_cache must be identical to the last
    // character, so a client sees the same analysis now and when it reads it later.
    EXPECT_EQ(stored_json(analysis["id"]), reply.body);
    auto read_back = call("get_analysis_cache", R"({"manuscriptId":"m1","versionHash":"hash1"})");
    ASSERT_TRUE(read_back.ok) << read_back.body;
    EXPECT_EQ(read_back.body, reply.body);

    std::vector<std::string> targets;
    for (const auto& request : service_.requests()) {
        targets.push_back(request.method + " " + request.target);
        EXPECT_EQ(request.header("Authorization"), "Bearer tok") << request.target;
    }
    // The order matters: the balance is asked for first, then the job is submitted, then polled
    // until it is complete.
    EXPECT_EQ(targets, (std::vector<std::string>{"GET /v1/users/me", "POST /v1/analysis", "GET /v1/analysis/job/job-1",
                                                 "GET /v1/analysis/job/job-1"}));
    EXPECT_EQ(service_.requests_to(FakeRoute::Analysis)[0].header("Content-Type"), "application/json");
    // A pause comes before each poll, including the first, so two polls make two pauses of 3 s.
    EXPECT_EQ(time_.sleeps(), (std::vector<std::chrono::milliseconds>{3s, 3s}));
}

TEST_F(AnalysisRunTest, RequestIsAssembledFromTheStore) {
    // The rows cover the choices made in assembling. s2 has no content and falls back to its
    // preview, while s3 has an empty content, which does not. A chapter of NULL becomes 1, but 0
    // stays 0. Pending Pete is not verified, so he is left out of the character list and also of
    // s2, although he is linked to it.
    sql(R"(
        INSERT INTO manuscripts (id, title, author, language_code, word_count, version_hash,
                                 narrative_perspective, narrator_name, user_sub)
        VALUES ('m2', 'Tide', NULL, 'en', 900, 'hash2', 'first_person', 'Mara', 'writer-1');
        INSERT INTO scenes (id, manuscript_id, chapter_number, scene_number, position, title, content_preview, content)
        VALUES ('s1', 'm2', 1, 1, 0, 'One', 'preview', 'Mara ate a banana.'),
               ('s2', 'm2', NULL, NULL, 1, NULL, 'The doctor came.', NULL),
               ('s3', 'm2', 0, NULL, 2, NULL, 'not used', '');
        INSERT INTO characters (id, manuscript_id, canonical_name, aliases, total_appearances, nlp_verified)
        VALUES ('c1', 'm2', 'Mara', 'Mar', 5, 1),
               ('c2', 'm2', 'The Doctor', 'Doc, ', 0, 1),
               ('c3', 'm2', 'Ana', NULL, 0, 1),
               ('c4', 'm2', 'Pending Pete', NULL, 7, 0);
        INSERT INTO scene_characters (scene_id, character_id) VALUES ('s1', 'c1'), ('s2', 'c4');
    )");
    // The job route is not scripted here; without a script the fake service answers a poll with a
    // finished job, so the run succeeds.
    auto reply = run(R"({"manuscriptId":"m2"})");
    ASSERT_TRUE(reply.ok) << reply.body;
    auto submitted = service_.requests_to(FakeRoute::Analysis);
    ASSERT_EQ(submitted.size(), 1u);
    // Mara is the narrator: she is put in all three scenes and her count changes from 5 to 3. The
    // Doctor is found in the text of s2 and goes from 0 to 1. Ana is listed in the first scene
    // because "ana" occurs inside "banana", yet her count stays 0.
    EXPECT_EQ(submitted[0].body,
              R"({"manuscript":{"title":"Tide","language":"en","word_count":900,"version_hash":"hash2",)"
              R"("narrative_perspective":"first_person","narrator_name":"Mara"},)"
              R"("characters":[{"name":"Mara","aliases":["Mar"],"total_appearances":3},)"
              R"({"name":"The Doctor","aliases":["Doc"],"total_appearances":1},{"name":"Ana","total_appearances":0}],)"
              R"("scenes":[{"chapter":1,"scene_number":1,"position":0,"title":"One","characters":["Mara","Ana"],)"
              R"("content":"Mara ate a banana."},)"
              R"({"chapter":1,"position":1,"characters":["Mara","The Doctor"],"content":"The doctor came."},)"
              R"({"chapter":0,"position":2,"characters":["Mara"]}]})");
    // Without an accessToken the header is left out altogether, not sent with an empty token.
    EXPECT_FALSE(service_.requests_to(FakeRoute::UsersMe)[0].has_header("Authorization"));
}

TEST_F(AnalysisRunTest, TheTypeChoosesPathCostAndStoredType) {
    // The argument is pasted into the JSON as it stands, so a text brings its own quotes and null
    // can be passed too.
    struct Case {
        const char* argument;
        const char* path;
        int cost;
        const char* type;
    };
    // The type is matched exactly: "Deep" with a capital is not "deep" and, like null, falls back
    // to the standard analysis at a cost of 1.
    const Case cases[] = {
        {R"("Deep")", "/v1/analysis", 1, "standard"},
        {"null", "/v1/analysis", 1, "standard"},
        {R"("deep")", "/v1/analysis?type=deep", 2, "deep"},
        {R"("structural")", "/v1/analysis?type=structural", 3, "structural"},
    };
    for (const auto& c : cases) {
        // Two cases share the standard type, so the analysis stored by the first would answer the
        // second without a submission if the tables were not emptied.
        sql("DELETE FROM analysis_cache; DELETE FROM analysis_jobs");
        auto reply = run(std::string(R"({"manuscriptId":"m1","analysisType":)") + c.argument + "}");
        ASSERT_TRUE(reply.ok) << c.argument << ": " << reply.body;
        auto analysis = Json::parse(reply.body);
        EXPECT_EQ(analysis["credits_used"], c.cost) << c.argument;
        EXPECT_EQ(analysis["analysis_type"], c.type) << c.argument;
        // Requests add up over the cases, so the last one belongs to the current case.
        EXPECT_EQ(service_.requests_to(FakeRoute::Analysis).back().target, c.path) << c.argument;
    }
}

TEST_F(AnalysisRunTest, AStoredAnalysisOfTheSameVersionAndTypeIsReturnedWithoutAnyRequest) {
    // Both a-old and a-new match the version and the type; the reply is a-old, the row inserted
    // first, not the one with the later date. The deep row belongs to another version and so
    // cannot answer the deep run below.
    sql("INSERT INTO analysis_cache (id, manuscript_id, version_hash, full_report, generated_at, credits_used, "
        "analysis_type) VALUES ('a-old', 'm1', 'hash1', 'kept', '2024-01-01T00:00:00+00:00', 1, 'standard'),"
        "('a-new', 'm1', 'hash1', 'newer', '2025-01-01T00:00:00+00:00', 1, 'standard'),"
        "('a-other', 'm1', 'hash0', 'old text', '2025-01-01T00:00:00+00:00', 1, 'deep')");
    // From here on a request would fail, so a successful reply shows that the stored row was
    // enough.
    core().app.settings.analysis_service_base_url = unreachable_base_url();

    auto reply = run(R"({"manuscriptId":"m1"})");
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(reply.body, stored_json("a-old"));

    // No deep analysis of hash1 is stored, so this run has to ask the service and fails at the
    // unreachable address.
    reply = run(R"({"manuscriptId":"m1","analysisType":"deep"})");
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.body.starts_with("backend unreachable: ")) << reply.body;
    EXPECT_TRUE(service_.requests().empty());
}

// A re-run asks the service even when a report is stored, and only a stored
// result replaces the earlier reports of that type.
TEST_F(AnalysisRunTest, AReRunReplacesTheStoredReportsOfItsTypeOnlyWhenItSucceeds) {
    struct Case {
        const char* name;
        const char* args;
        std::vector<ScriptedReply> polls;
        const char* trigger;  // SQL run before the call, dropped after it
        std::string error;    // empty: the run succeeds
        std::vector<std::string> remaining;  // ids of the standard rows of m1 left; "new" for the run's own
    };
    // The last case shows that the insert and the delete are one unit: the trigger refuses the
    // delete, and the new row is gone as well. The poll had succeeded, so the error carries
    // analysis_kept. A job that failed on the service's side gets "analysis failed" instead.
    const Case cases[] = {
        {"without replace, the stored report of this version answers", R"({"manuscriptId":"m1"})", {}, "", "",
         {"a-default-type", "a-old-version", "a-same-version"}},
        {"replace false is the same", R"({"manuscriptId":"m1","replace":false})", {}, "", "",
         {"a-default-type", "a-old-version", "a-same-version"}},
        {"with replace, a success leaves only its own row", R"({"manuscriptId":"m1","replace":true})",
         {json_reply(200, kComplete)}, "", "", {"new"}},
        {"with replace, a failed job keeps the earlier rows", R"({"manuscriptId":"m1","replace":true})",
         {json_reply(503, "model overloaded")}, "", "analysis failed: model overloaded",
         {"a-default-type", "a-old-version", "a-same-version"}},
        {"with replace, a failed delete undoes the insert too", R"({"manuscriptId":"m1","replace":true})",
         {json_reply(200, kComplete)},
         "CREATE TRIGGER refuse_delete BEFORE DELETE ON analysis_cache BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "analysis_kept:refused", {"a-default-type", "a-old-version", "a-same-version"}},
    };
    seed_manuscript("m-other", "writer-1", "'en'", "'hash1'");
    for (const auto& c : cases) {
        // All rows are written anew for each case because a successful replacement deletes some of
        // them. Three belong to the standard type of m1; the deep row and the one of m-other must
        // survive every case.
        sql("DELETE FROM analysis_cache;"
            "INSERT INTO analysis_cache (id, manuscript_id, version_hash, generated_at, analysis_type) VALUES "
            "('a-same-version', 'm1', 'hash1', '2024-01-01T00:00:00+00:00', 'standard'),"
            "('a-old-version', 'm1', 'hash0', '2023-01-01T00:00:00+00:00', 'standard'),"
            "('a-deep', 'm1', 'hash1', '2024-01-01T00:00:00+00:00', 'deep'),"
            "('a-other-manuscript', 'm-other', 'hash1', '2024-01-01T00:00:00+00:00', 'standard');"
            // A row stored before types existed takes the column's default.
            "INSERT INTO analysis_cache (id, manuscript_id, version_hash, generated_at) "
            "VALUES ('a-default-type', 'm1', 'hash1', '2022-01-01T00:00:00+00:00')");
        if (*c.trigger) sql(c.trigger);
        service_.script(FakeRoute::Job, c.polls);
        size_t submissions = service_.requests_to(FakeRoute::Analysis).size();

        auto reply = run(c.args);
        // The trigger has to go before the next case, whose opening DELETE on analysis_cache it
        // would refuse. IF EXISTS covers the cases that made none.
        sql("DROP TRIGGER IF EXISTS refuse_delete");

        EXPECT_EQ(reply.ok, c.error.empty()) << c.name << ": " << reply.body;
        if (!c.error.empty()) EXPECT_EQ(reply.body, c.error) << c.name;
        // Read from the arguments, not from the outcome: it is also true for the cases in which
        // replacing fails, since those submit a job as well. It relies on "true" occurring in the
        // arguments only as the value of replace.
        bool replaced = std::string(c.args).find("true") != std::string::npos;
        EXPECT_EQ(service_.requests_to(FakeRoute::Analysis).size(), submissions + (replaced ? 1 : 0)) << c.name;
        if (!replaced) EXPECT_EQ(Json::parse(reply.body)["id"], "a-same-version") << c.name;

        // The run makes up its own id, which the table cannot know, so that id is turned into
        // "new" before the comparison. After a failure new_id is empty and matches no row.
        std::string new_id = replaced && reply.ok ? Json::parse(reply.body)["id"].get<std::string>() : "";
        std::vector<std::string> remaining;
        for (const std::string& id : split_ids(query_text(
                 "SELECT group_concat(id) FROM (SELECT id FROM analysis_cache WHERE manuscript_id = 'm1' AND "
                 "COALESCE(analysis_type, 'standard') = 'standard' ORDER BY id)"))) {
            remaining.push_back(id == new_id ? "new" : id);
        }
        EXPECT_EQ(remaining, c.remaining) << c.name;
        // Other types and other manuscripts are never touched.
        EXPECT_EQ(query_text("SELECT COUNT(*) FROM analysis_cache WHERE id IN ('a-deep', 'a-other-manuscript')"), "2")
            << c.name;
    }
}

TEST_F(AnalysisRunTest, OnlyTheSignedInWritersManuscriptsWithALanguageAreAnalysed) {
    seed_manuscript("theirs", "writer-2", "'en'", "'h'");
    seed_manuscript("no-language", "writer-1", "NULL", "'h'");
    seed_manuscript("empty-language", "writer-1", "''", "'h-stored'");
    // The language is checked before the stored analyses: this row matches the manuscript's
    // version, and the run is refused all the same.
    sql("INSERT INTO analysis_cache (id, manuscript_id, version_hash, analysis_type) "
        "VALUES ('a1', 'empty-language', 'h-stored', 'standard')");
    struct Case {
        const char* manuscript_id;
        const char* error;
    };
    // Another writer's manuscript and one that does not exist give the same text, so the reply
    // does not tell the two apart.
    const Case cases[] = {
        {"theirs", "Query returned no rows"},
        {"unknown", "Query returned no rows"},
        {"no-language", "manuscript language not detected"},
        {"empty-language", "manuscript language not detected"},
    };
    for (const auto& c : cases) {
        auto reply = run(std::string(R"({"manuscriptId":")") + c.manuscript_id + "\"}");
        EXPECT_FALSE(reply.ok) << c.manuscript_id;
        EXPECT_EQ(reply.body, c.error) << c.manuscript_id;
    }
    ASSERT_TRUE(call("auth_logout", "{}").ok);
    auto reply = run(R"({"manuscriptId":"m1"})");
    EXPECT_EQ(reply.body, "Not authenticated");
    // Covers the whole test: each refusal above, including the one after logging out, came before
    // any contact with the service.
    EXPECT_TRUE(service_.requests().empty());
}

TEST_F(AnalysisRunTest, TheCreditCheckComesBeforeAnySubmission) {
    struct Case {
        const char* name;
        ScriptedReply balance;
        const char* type;
        bool ok;
        std::string expected_error;
    };
    // The error names the balance and then the cost, so insufficient_credits:1:2 is one credit
    // against the two of a deep analysis. A balance equal to the cost is enough, as with 3 for
    // structural. That case is the only one to store an analysis and stands last, so nothing needs
    // clearing between cases.
    const Case cases[] = {
        {"deep with one credit", json_reply(200, R"({"credit_balance":1})"), "deep", false, "insufficient_credits:1:2"},
        {"negative balance", json_reply(200, R"({"credit_balance":-3})"), "standard", false,
         "insufficient_credits:-3:1"},
        {"balance refused", json_reply(401, "denied"), "deep", false, "backend error 401: denied"},
        {"balance unreadable", json_reply(200, R"({})"), "deep", false, "missing credit_balance in response"},
        {"balance equal to the cost", json_reply(200, R"({"credit_balance":3})"), "structural", true, ""},
    };
    for (const auto& c : cases) {
        service_.script(FakeRoute::UsersMe, {c.balance});
        size_t submissions = service_.requests_to(FakeRoute::Analysis).size();
        auto reply = run(std::string(R"({"manuscriptId":"m1","analysisType":")") + c.type + "\"}");
        EXPECT_EQ(reply.ok, c.ok) << c.name << ": " << reply.body;
        if (!c.ok) {
            EXPECT_EQ(reply.body, c.expected_error) << c.name;
            // The count before and after the run is the same, so a failed check submitted nothing.
            EXPECT_EQ(service_.requests_to(FakeRoute::Analysis).size(), submissions) << c.name;
        }
    }
}

// Only a submission the service surely did not take ends its reservation;
// one it may have taken (and charged) leaves it for the next run to settle.
TEST_F(AnalysisRunTest, SubmissionFailuresEndTheRunWithNothingStored) {
    struct Case {
        const char* name;
        ScriptedReply submission;
        std::string error_prefix;
        bool reservation_stays;
    };
    // A 500 is a clear refusal and frees the reservation. With a 409, a 200 without a usable job
    // id or a dropped connection, the service may already be working on the job, so the row stays
    // and the error starts with analysis_kept.
    const Case cases[] = {
        {"refused", json_reply(500, "queue full"), "backend error 500: queue full", false},
        {"a repeat while the first is handled", json_reply(409, "in progress"),
         "analysis_kept:backend error 409: in progress", true},
        {"job id a number", json_reply(200, R"({"job_id":7})"), "analysis_kept:missing job_id in response", true},
        {"job id missing", json_reply(200, R"({"id":"x"})"), "analysis_kept:missing job_id in response", true},
        {"not JSON", json_reply(200, "<html>"), "analysis_kept:error decoding response body: ", true},
        {"connection dropped", dropped(), "analysis_kept:backend unreachable: ", true},
    };
    for (const auto& c : cases) {
        // A reservation left by the previous case would be settled by the next run, which would
        // then not be a plain first submission.
        sql("DELETE FROM analysis_reservations");
        service_.script(FakeRoute::Analysis, {c.submission});
        auto reply = run(R"({"manuscriptId":"m1"})");
        EXPECT_FALSE(reply.ok) << c.name;
        EXPECT_TRUE(reply.body.starts_with(c.error_prefix)) << c.name << ": " << reply.body;
        EXPECT_EQ(query_text("SELECT COUNT(*) FROM analysis_reservations"), c.reservation_stays ? "1" : "0") << c.name;
    }
    // Without a job id there is nothing to poll, so no case reached the job route.
    EXPECT_TRUE(service_.requests_to(FakeRoute::Job).empty());
    EXPECT_EQ(stored_count(), "0");
}

TEST_F(AnalysisRunTest, PollAndRecoveryOutcomes) {
    struct Case {
        const char* name;
        // The last scripted reply is repeated for further requests, so a single dropped() stands
        // for a service that drops each poll.
        std::vector<ScriptedReply> polls;
        std::vector<ScriptedReply> recovery;
        std::string error_prefix;  // empty: the run succeeds
    };
    // The prefix tells the outcomes apart: analysis_kept means that a later run may still get the
    // result, analysis_lost:gone that the service no longer has it. Only failed sends are
    // repeated, up to three in one cycle, and an answered poll starts the count again; an HTTP
    // error ends the run at once. A 404 on the job leads to the recovery request. A recovered
    // result that names another version or type is refused, while one that names neither is
    // accepted.
    const Case cases[] = {
        {"two dropped sends, then complete", {dropped(), dropped(), json_reply(200, kComplete)}, {}, ""},
        {"one dropped send in each of three cycles",
         {dropped(), json_reply(200, kPending), dropped(), json_reply(200, kPending), dropped(),
          json_reply(200, kComplete)},
         {},
         ""},
        {"three dropped sends in one cycle", {dropped()}, {}, "analysis_kept:backend unreachable: "},
        {"refused poll, no retry", {json_reply(500, "boom")}, {}, "analysis_kept:backend error 500: boom"},
        {"session refused", {json_reply(401, "expired")}, {}, "analysis_kept:backend error 401: expired"},
        {"job gone", {json_reply(410, "purged")}, {}, "analysis_lost:gone:backend error 410: purged"},
        {"analysis failed", {json_reply(503, "model overloaded")}, {}, "analysis failed: model overloaded"},
        {"unknown status", {json_reply(200, R"({"status":"running","b":1,"a":2})")}, {},
         R"(analysis_kept:unexpected poll response: {"a":2,"b":1,"status":"running"})"},
        {"status not a text", {json_reply(200, R"({"status":1})")}, {},
         R"(analysis_kept:unexpected poll response: {"status":1})"},
        {"complete without result", {json_reply(200, R"({"status":"complete"})")}, {},
         "analysis_kept:missing result in complete response"},
        {"result of the wrong shape", {json_reply(200, R"({"status":"complete","result":[1,2,3]})")}, {},
         "analysis_kept:invalid length 3, expected struct AnalysisBackendResponse with 13 elements"},
        {"poll body not JSON", {json_reply(200, "{")}, {}, "analysis_kept:error decoding response body: "},
        {"job unknown, result recovered", {json_reply(404, "")},
         {json_reply(200, std::string(R"({"result":)") + kSampleAnalysisResult + "}")}, ""},
        {"job unknown, result recovered naming its version and type", {json_reply(404, "")},
         {json_reply(200, std::string(R"({"version_hash":"hash1","type":"standard","result":)") +
                              kSampleAnalysisResult + "}")},
         ""},
        {"job unknown, recovery naming another version", {json_reply(404, "")},
         {json_reply(200, std::string(R"({"version_hash":"hash9","type":"standard","result":)") +
                              kSampleAnalysisResult + "}")},
         R"(analysis_kept:the recovered result is of version "hash9" and type "standard", not of version "hash1")"},
        {"job unknown, recovery naming another type", {json_reply(404, "")},
         {json_reply(200, std::string(R"({"type":"deep","result":)") + kSampleAnalysisResult + "}")},
         R"(analysis_kept:the recovered result is of version (none) and type "deep")"},
        {"job unknown, result expired", {json_reply(404, "")}, {json_reply(404, "gone")},
         "analysis_lost:gone:backend error 404: gone"},
        {"job unknown, result gone", {json_reply(404, "")}, {json_reply(410, "purged")},
         "analysis_lost:gone:backend error 410: purged"},
        {"job unknown, recovery refused", {json_reply(404, "")}, {json_reply(500, "busy")},
         "analysis_kept:backend error 500: busy"},
        {"job unknown, recovery without result", {json_reply(404, "")}, {json_reply(200, R"({"other":1})")},
         "analysis_kept:missing result in fallback response"},
        {"job unknown, recovery dropped", {json_reply(404, "")}, {dropped()}, "analysis_kept:backend unreachable: "},
    };
    for (const auto& c : cases) {
        // Kept jobs are cleared along with the analyses, since many cases leave one behind and the
        // next run could take it up in place of submitting its own.
        sql("DELETE FROM analysis_cache; DELETE FROM analysis_jobs");
        service_.script(FakeRoute::Job, c.polls);
        service_.script(FakeRoute::Result, c.recovery);
        auto reply = run(R"({"manuscriptId":"m1"})");
        if (c.error_prefix.empty()) {
            EXPECT_TRUE(reply.ok) << c.name << ": " << reply.body;
            EXPECT_EQ(stored_count(), "1") << c.name;
        } else {
            EXPECT_FALSE(reply.ok) << c.name;
            // Only the beginning is compared, because the details of connection and parsing errors
            // come from the libraries beneath.
            EXPECT_TRUE(reply.body.starts_with(c.error_prefix)) << c.name << ": " << reply.body;
            EXPECT_EQ(stored_count(), "0") << c.name;
        }
    }
    auto recoveries = service_.requests_to(FakeRoute::Result);
    ASSERT_FALSE(recoveries.empty());
    // The recovery asks by version and type, not by job id, since the service has just said that
    // it does not know the job.
    EXPECT_EQ(recoveries[0].target, "/v1/analysis/result?version_hash=hash1&type=standard");
}

TEST_F(AnalysisRunTest, AFailedSendIsRetriedAfterFiveSeconds) {
    service_.script(FakeRoute::Job, {dropped(), dropped(), json_reply(200, kComplete)});
    ASSERT_TRUE(run(R"({"manuscriptId":"m1"})").ok);
    // The first 3 s are the usual pause before a poll. Each failed send then waits 5 s and goes
    // out again, without another 3 s in between.
    EXPECT_EQ(time_.sleeps(), (std::vector<std::chrono::milliseconds>{3s, 5s, 5s}));
}

// A service that keeps connections open may still close one without
// answering; the request must not go out a second time behind the run's back.
TEST_F(AnalysisRunTest, AReplyDroppedOnAKeptAliveConnectionIsOneFailedSend) {
    struct Case {
        const char* name;
        std::vector<ScriptedReply> polls;
        std::vector<ScriptedReply> recovery;
        size_t poll_requests;
        size_t recovery_requests;
        std::vector<std::chrono::milliseconds> sleeps;
        std::string error_prefix;  // empty: the run succeeds
    };
    // The request counts would show a hidden second send, for instance by the HTTP library. In the
    // last case a good recovery reply stands ready as the second one, but the run makes a single
    // recovery request and must end with the error.
    const Case cases[] = {
        {"one dropped poll, then complete", {dropped(), json_reply(200, kComplete)}, {}, 2, 0, {3s, 5s}, ""},
        {"every poll dropped", {dropped()}, {}, 3, 0, {3s, 5s, 5s}, "analysis_kept:backend unreachable: "},
        {"the recovery dropped",
         {json_reply(404, "")},
         {dropped(), json_reply(200, std::string(R"({"result":)") + kSampleAnalysisResult + "}")},
         1,
         1,
         {3s},
         "analysis_kept:backend unreachable: "},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM analysis_cache; DELETE FROM analysis_jobs");
        // Each case gets a service of its own, so its request counts start at zero, and the base
        // URL has to be pointed at it before the run.
        FakeAnalysisService kept_alive(0, FakeConnections::KeptAlive);
        core().app.settings.analysis_service_base_url = kept_alive.base_url();
        kept_alive.script(FakeRoute::Job, c.polls);
        kept_alive.script(FakeRoute::Result, c.recovery);
        // time_ is shared by all cases, so the position before the run marks where this case's
        // pauses begin.
        const size_t sleeps_before = time_.sleeps().size();

        auto reply = run(R"({"manuscriptId":"m1"})");
        if (c.error_prefix.empty()) {
            EXPECT_TRUE(reply.ok) << c.name << ": " << reply.body;
        } else {
            EXPECT_FALSE(reply.ok) << c.name;
            EXPECT_TRUE(reply.body.starts_with(c.error_prefix)) << c.name << ": " << reply.body;
        }
        EXPECT_EQ(kept_alive.requests_to(FakeRoute::Job).size(), c.poll_requests) << c.name;
        EXPECT_EQ(kept_alive.requests_to(FakeRoute::Result).size(), c.recovery_requests) << c.name;
        const auto sleeps = time_.sleeps();
        EXPECT_EQ(std::vector<std::chrono::milliseconds>(sleeps.begin() + sleeps_before, sleeps.end()), c.sleeps)
            << c.name;
    }
}

TEST_F(AnalysisRunTest, AManuscriptWithoutVersionHashIsNeverLookedUpNorRecovered) {
    seed_manuscript("m-nohash", "writer-1", "'en'", "NULL");
    auto reply = run(R"({"manuscriptId":"m-nohash"})");
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(Json::parse(reply.body)["version_hash"], nullptr);

    // The analysis stored by the first run does not answer the second, as there is no hash to
    // match it by, so the second run gets as far as polling. Its 404 is final: without a hash no
    // recovery request can be made.
    service_.script(FakeRoute::Job, {json_reply(404, "")});
    reply = run(R"({"manuscriptId":"m-nohash"})");
    EXPECT_EQ(reply.body, "analysis_lost:gone:analysis job not found and no version hash to recover from");
    EXPECT_TRUE(service_.requests_to(FakeRoute::Result).empty());
}

TEST_F(AnalysisRunTest, AJobStillPendingAfterTenMinutesTimesOut) {
    // This one pending reply answers every poll. The ten minutes pass at once, since the clock
    // moves only by the run's own pauses.
    service_.script(FakeRoute::Job, {json_reply(200, kPending)});
    auto reply = run(R"({"manuscriptId":"m1"})");
    EXPECT_EQ(reply.body, "analysis_kept:analysis timed out after 10 minutes");
    // Cycles start at 0 s, 3 s, … 600 s; the one at 603 s is past the deadline.
    EXPECT_EQ(service_.requests_to(FakeRoute::Job).size(), 201u);
    EXPECT_EQ(stored_count(), "0");
}

TEST_F(AnalysisRunTest, TheRecoveryQueryIsPercentEncoded) {
    // The hash holds characters with a meaning of their own in a query: a plain & would start a
    // new parameter and a plain + could be read as a space. The ü becomes %C3%BC, its two UTF-8
    // bytes.
    seed_manuscript("m-odd", "writer-1", "'en'", "'draft 2+final/ü&x=y'");
    service_.script(FakeRoute::Job, {json_reply(404, "")});
    // The result route is not scripted, and its standing answer is this 404.
    EXPECT_EQ(run(R"({"manuscriptId":"m-odd"})").body, R"(analysis_lost:gone:backend error 404: {"error":"not found"})");
    auto recoveries = service_.requests_to(FakeRoute::Result);
    ASSERT_EQ(recoveries.size(), 1u);
    EXPECT_EQ(recoveries[0].target,
              "/v1/analysis/result?version_hash=draft%202%2Bfinal%2F%C3%BC%26x%3Dy&type=standard");
}

TEST_F(AnalysisRunTest, TheJobIdIsOnePathSegment) {
    // The id contains slashes, a query mark and a fragment mark, which must all arrive as part of
    // one segment. The dots are encoded as well, because a plain ".." could be resolved as a step
    // up the path, away from the job route.
    service_.script(FakeRoute::Analysis, {json_reply(200, R"({"job_id":"../../credits/checkout?x=1#f"})")});
    ASSERT_TRUE(run(R"({"manuscriptId":"m1"})").ok);
    auto polls = service_.requests_to(FakeRoute::Job);
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].target, "/v1/analysis/job/%2E%2E%2F%2E%2E%2Fcredits%2Fcheckout%3Fx%3D1%23f");
}

TEST_F(AnalysisRunTest, TheDatabaseIsFreeWhileAPollIsOpen) {
    // A held reply is kept back until release_held is called, which leaves the run waiting inside
    // its poll for as long as the test needs.
    ScriptedReply held = json_reply(200, kComplete);
    held.hold = true;
    service_.script(FakeRoute::Job, {held});
    auto running = std::async(std::launch::async, [this] { return run(R"({"manuscriptId":"m1"})"); });
    // The third request is the poll, after the balance and the submission. Once it has arrived,
    // the run is known to be waiting for the held reply.
    ASSERT_TRUE(service_.wait_for_requests(3, 10s));

    // Another writer of the store gets through while the poll is open.
    auto writer = std::async(std::launch::async, [this] {
        sql("UPDATE manuscripts SET title = 'Tide, revised' WHERE id = 'm1'");
        return query_text("SELECT title FROM manuscripts WHERE id = 'm1'");
    });
    // If the run kept the database locked during its poll, the writer could not finish within this
    // time.
    ASSERT_EQ(writer.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(writer.get(), "Tide, revised");
    // A command that reads the store must get through as well, and it sees the new title while the
    // run is still open.
    auto listed = call("get_manuscripts", "{}");
    ASSERT_TRUE(listed.ok) << listed.body;
    EXPECT_EQ(Json::parse(listed.body)[0]["title"], "Tide, revised");

    // Only now can the run finish; that it succeeds shows that the change made meanwhile did not
    // disturb it.
    service_.release_held();
    ASSERT_EQ(running.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(running.get().ok);
}

// The job stays kept, so that a later run can still fetch its result.
TEST_F(AnalysisRunTest, AFailedInsertStoresNothingAndKeepsTheJob) {
    seed_manuscript("m-nohash", "writer-1", "'en'", "NULL");
    // The trigger makes the store refuse the new row, and its message appears in the reply after
    // analysis_kept.
    sql("CREATE TRIGGER refuse_store BEFORE INSERT ON analysis_cache BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    auto reply = run(R"({"manuscriptId":"m-nohash"})");
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "analysis_kept:disk is full");
    EXPECT_EQ(service_.requests_to(FakeRoute::Analysis).size(), 1u);
    // The job's row is still there with its id. COALESCE is needed because joining a text with
    // NULL in SQL gives NULL, and this manuscript has no version hash.
    EXPECT_EQ(query_text("SELECT job_id || ' ' || COALESCE(version_hash, 'none') FROM analysis_jobs"), "job-1 none");
}

}  // namespace
}  // namespace pelmora::testing
