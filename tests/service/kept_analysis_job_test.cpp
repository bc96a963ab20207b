// A paid analysis is never lost and never paid twice: against a service that
// keeps its jobs, every break between a job's submission and its stored
// result leaves the job kept, and the next run waits for it again with no
// second submission and no second charge. Only the service's own end of a
// job (it failed it, no longer has it nor its result, or it never ended)
// forgets it.
#include <signal.h>

#include <functional>
#include <future>
#include <thread>

#include "kept_job_bench.hpp"

namespace pelmora::testing {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

ScriptedReply delayed(std::chrono::milliseconds delay) {
    ScriptedReply reply = json_reply(200, R"({"status":"pending"})");
    reply.delay = delay;
    return reply;
}

TEST(KeptAnalysisJob, AfterEachBreakTheNextRunStoresTheReportWithoutPayingAgain) {
    struct Case {
        const char* name;
        std::function<void(KeptJobBench&)> script;  // the service's replies to the first run's polls
        bool killed;             // the first run is cut short by a kill instead
        std::string first_error;  // the first run's failure; empty: it stores the report itself
    };
    const std::string surrogate_result =
        R"({"status":"complete","job_id":"job-1","result":{"character_analyses":{},"timeline_analysis":{},)"
        R"("plot_thread_analysis":[],"overall_assessment":"Half an emoji: \ud83d. The rest stays."}})";
    const Case cases[] = {
        {"the app killed between the submission and the result", [](KeptJobBench&) {}, true, ""},
        {"a poll answered 500",
         [](KeptJobBench& test) {
             test.service().script(FakeRoute::Job, {json_reply(500, "boom"), json_reply(200, complete_reply("job-1"))});
         },
         false, "analysis_kept:backend error 500: boom"},
        {"a poll refused for the session (401, 403) or the rate (429)",
         [](KeptJobBench& test) {
             test.service().script(FakeRoute::Job, {json_reply(401, "expired"), json_reply(200, complete_reply("job-1"))});
         },
         false, "analysis_kept:backend error 401: expired"},
        {"a poll that times out three times",
         [](KeptJobBench& test) {
             test.core().app.settings.analysis_poll_limit = 200ms;
             test.service().script(FakeRoute::Job, {delayed(2s), delayed(2s), delayed(2s),
                                                   json_reply(200, complete_reply("job-1"))});
         },
         false, "analysis_kept:backend unreachable: "},
        {"the run's 10 minutes passed",
         [](KeptJobBench& test) {
             std::vector<ScriptedReply> polls(201, json_reply(200, R"({"status":"pending"})"));
             polls.push_back(json_reply(200, complete_reply("job-1")));
             test.service().script(FakeRoute::Job, polls);
         },
         false, "analysis_kept:analysis timed out after 10 minutes"},
        {"a reply whose body cannot be read",
         [](KeptJobBench& test) {
             test.service().script(FakeRoute::Job, {json_reply(200, "{"), json_reply(200, complete_reply("job-1"))});
         },
         false, "analysis_kept:error decoding response body: "},
        {"a completed reply that names another job",
         [](KeptJobBench& test) {
             test.service().script(FakeRoute::Job, {json_reply(200, complete_reply("job-7")),
                                                   json_reply(200, complete_reply("job-1"))});
         },
         false, R"(analysis_kept:poll response for job job-1 names another job: "job-7")"},
        {"a lone surrogate escape in the result",
         [&](KeptJobBench& test) { test.service().script(FakeRoute::Job, {json_reply(200, surrogate_result)}); }, false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptJobBench bench;
        c.script(bench);
        if (c.killed) {
            auto ending = bench.start_invoke("pause", "KILL")->wait();
            ASSERT_EQ(ending.signal, SIGKILL) << "not cut short: " << ending.output;
        } else {
            auto first = bench.run();
            EXPECT_EQ(first.ok, c.first_error.empty()) << first.body;
            if (!first.ok) EXPECT_TRUE(first.body.starts_with(c.first_error)) << first.body;
        }
        if (!c.killed && c.first_error.empty()) {
            EXPECT_EQ(bench.query_text("SELECT full_report FROM analysis_cache"),
                      "Half an emoji: \xEF\xBF\xBD. The rest stays.");
        } else {
            EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{"job-1"});
            EXPECT_EQ(bench.query_text("SELECT COUNT(*) FROM analysis_cache"), "0");
            auto next = bench.run();
            ASSERT_TRUE(next.ok) << next.body;
        }
        EXPECT_EQ(bench.query_text("SELECT COUNT(*) FROM analysis_cache"), "1");
        EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{});
        EXPECT_EQ(bench.submissions(), 1u);
        EXPECT_EQ(bench.service().balance(), kStartingBalance - 1);
    }
}

TEST(KeptAnalysisJob, AJobTheServiceEndedOrThatNeverEndsIsForgotten) {
    struct Case {
        const char* name;
        const char* kept;  // a job kept from an earlier run, else the run submits one
        std::vector<ScriptedReply> polls;
        std::vector<ScriptedReply> recovery;
        std::string error;
        long balance;  // the service refunds a failed job
    };
    const Case cases[] = {
        {"the job failed (503): refunded", "", {json_reply(503, "model overloaded")}, {},
         "analysis failed: model overloaded", kStartingBalance},
        {"the job and its result are unknown (404 and 404)", "", {json_reply(404, "")}, {json_reply(404, "no result")},
         "analysis_lost:gone:backend error 404: no result", kStartingBalance - 1},
        {"the job is gone (410)", "", {json_reply(410, "purged")}, {}, "analysis_lost:gone:backend error 410: purged",
         kStartingBalance - 1},
        {"the job unknown and its result gone (404 and 410)", "", {json_reply(404, "")}, {json_reply(410, "purged")},
         "analysis_lost:gone:backend error 410: purged", kStartingBalance - 1},
        {"a kept job still pending a day after its submission", "2000-01-01T00:00:00+00:00",
         {json_reply(200, R"({"status":"pending"})")}, {},
         "analysis_lost:expired:job job-old was still pending 24 hours after its submission", kStartingBalance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptJobBench bench;
        if (*c.kept) {
            bench.sql(std::string("INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, "
                                  "replaces, submitted_at) VALUES ('m1', 'hash1', 'standard', 'job-old', 0, '") +
                      c.kept + "')");
        }
        bench.service().script(FakeRoute::Job, c.polls);
        bench.service().script(FakeRoute::Result, c.recovery);
        EXPECT_EQ(bench.run().body, c.error);
        EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{});
        EXPECT_EQ(bench.service().balance(), c.balance);
        // With nothing kept, the next run is a new job.
        bench.service().script(FakeRoute::Job, {});
        ASSERT_TRUE(bench.run().ok);
        EXPECT_EQ(bench.submissions(), *c.kept ? 1u : 2u);
    }
}

// Two runs of one manuscript and type at once in one app, as a resume at
// start meets a press of Run: one job, paid once, and the same report for
// both.
TEST(KeptAnalysisJob, TwoRunsAtOnceShareOneJob) {
    KeptJobBench bench;
    bench.service().hold_next(FakeRoute::Job);
    auto first = std::async(std::launch::async, [&] { return bench.run(); });
    ASSERT_TRUE(bench.service().wait_for_requests(3, 10s));
    auto second = std::async(std::launch::async,
                             [&] { return bench.call("run_analysis", R"({"manuscriptId":"m1","replace":true})"); });
    // The second waits for the first instead of asking the service; only
    // then is the first let go.
    const std::string key = service::analysis_run_key("writer-1", "m1", "standard");
    for (int look = 0; look < 10'000 && bench.core().analysis_runs.waiting(key) == 0; ++look) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(bench.core().analysis_runs.waiting(key), 1);
    bench.service().release_held();
    auto first_reply = first.get();
    auto second_reply = second.get();
    ASSERT_TRUE(first_reply.ok) << first_reply.body;
    EXPECT_EQ(second_reply.body, first_reply.body);
    EXPECT_EQ(bench.service().requests().size(), 3u);
    EXPECT_EQ(bench.service().balance(), kStartingBalance - 1);
    EXPECT_EQ(bench.report_rows(), "1");
}

TEST(KeptAnalysisJob, OnlyTheWritersJobsAreListedAndAManuscriptsJobsGoWithIt) {
    KeptJobBench bench;
    bench.sql("INSERT INTO manuscripts (id, title, language_code, version_hash, user_sub) "
        "VALUES ('theirs', 'Other', 'en', 'h2', 'writer-2');"
        "INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, replaces, submitted_at) VALUES "
        "('m1', 'hash1', 'deep', 'job-a', 1, '2025-01-01T00:00:00+00:00'),"
        "('m1', 'hash0', 'standard', 'job-old-text', 0, '2024-01-01T00:00:00+00:00'),"
        "('theirs', 'h2', 'standard', 'job-b', 0, '2025-01-01T00:00:00+00:00');"
        "INSERT INTO analysis_reservations (manuscript_id, version_hash, analysis_type, idempotency_key, replaces, "
        "request_json, reserved_at, owner, claimed_at) VALUES "
        "('m1', 'hash1', 'standard', 'key-1', 0, '{}', '2025-02-01T00:00:00+00:00', 'o1', '2025-02-01T00:00:00+00:00'),"
        "('theirs', 'h2', 'deep', 'key-2', 0, '{}', '2025-02-01T00:00:00+00:00', 'o2', '2025-02-01T00:00:00+00:00')");
    auto listed = bench.call("get_analysis_jobs", "{}");
    ASSERT_TRUE(listed.ok) << listed.body;
    // A reservation is listed with an empty job id: its submission's reply
    // never came, and a run settles it.
    EXPECT_EQ(listed.body,
              R"([{"manuscript_id":"m1","version_hash":"hash1","analysis_type":"deep","job_id":"job-a",)"
              R"("replaces":true,"submitted_at":"2025-01-01T00:00:00+00:00"},)"
              R"({"manuscript_id":"m1","version_hash":"hash1","analysis_type":"standard","job_id":"",)"
              R"("replaces":false,"submitted_at":"2025-02-01T00:00:00+00:00"}])");

    ASSERT_TRUE(bench.call("delete_manuscript", R"({"id":"m1"})").ok);
    EXPECT_EQ(bench.query_text("SELECT group_concat(job_id) FROM analysis_jobs"), "job-b");
    EXPECT_EQ(bench.query_text("SELECT group_concat(idempotency_key) FROM analysis_reservations"), "key-2");
    ASSERT_TRUE(bench.call("auth_logout", "{}").ok);
    EXPECT_EQ(bench.call("get_analysis_jobs", "{}").body, "Not authenticated");
}

}  // namespace
}  // namespace pelmora::testing
