// A paid analysis is never lost and never paid twice: against a service that
// keeps its jobs, every break between a job's submission and its stored
// result leaves the job kept, and the next run waits for it again with no
// second submission and no second charge. Only the service's own end of a
// job (it failed it, or no longer has it nor its result) forgets it.
#include <nlohmann/json.hpp>

#include <signal.h>

#include <functional>
#include <future>

#include "service_test_fixture.hpp"
#include "support/child_process.hpp"

namespace pelmora::testing {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr const char* kRunArgs = R"({"manuscriptId":"m1","accessToken":"tok"})";
constexpr long kStartingBalance = 10;

ScriptedReply delayed(std::chrono::milliseconds delay) {
    ScriptedReply reply = json_reply(200, R"({"status":"pending"})");
    reply.delay = delay;
    return reply;
}

// A started core over a service of its own that keeps its jobs, with the
// manuscript m1 of writer-1 signed in.
class KeptJobBench {
public:
    KeptJobBench() {
        service_.keep_jobs(kStartingBalance);
        started_ = start_core_for_service(service_.base_url(), time_);
        sign_in_as(core(), "writer-1");
        sql("INSERT INTO manuscripts (id, title, language_code, version_hash, user_sub) "
            "VALUES ('m1', 'Tide', 'en', 'hash1', 'writer-1');"
            "INSERT INTO scenes (id, manuscript_id, position, content) VALUES ('s1', 'm1', 0, 'Mara reads.');");
    }

    FakeAnalysisService& service() { return service_; }
    CoreState& core() { return *started_->core; }
    CommandReply call(const std::string& name, const std::string& args_json) {
        return call_command(core(), name, args_json);
    }
    CommandReply run() { return call("run_analysis", kRunArgs); }

    void sql(const std::string& statements) { run_sql(core(), statements); }
    std::string query_text(const std::string& statement) { return first_text(core(), statement); }

    // The first run in a pelmora-invoke of its own on the same store, killed
    // as the pause before its first poll begins.
    ChildProcess::Ending run_killed_after_submission() {
        ChildProcess process({PELMORA_INVOKE_PATH, "--data-dir", core().app.data_dir.string(), "--id-token",
                              make_id_token("writer-1"), "--access-token", "tok", "--service-url",
                              service_.base_url(), "run_analysis", kRunArgs},
                             {std::string("LD_PRELOAD=") + PELMORA_INTERRUPTION_SHIM_PATH,
                              "PELMORA_INTERRUPT_AT=pause", "PELMORA_INTERRUPT_WITH=KILL"});
        return process.wait();
    }

    // The job ids get_analysis_jobs lists for the signed-in writer.
    std::vector<std::string> kept_job_ids() {
        auto reply = call("get_analysis_jobs", "{}");
        EXPECT_TRUE(reply.ok) << reply.body;
        std::vector<std::string> ids;
        if (reply.ok) {
            for (const auto& job : Json::parse(reply.body)) ids.push_back(job["job_id"]);
        }
        return ids;
    }

    size_t submissions() { return service_.requests_to(FakeRoute::Analysis).size(); }

private:
    FakeAnalysisService service_;
    FakeMonotonicTime time_;
    std::unique_ptr<StartedCore> started_;
};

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
         false, "poll error 500: boom"},
        {"a poll that times out three times",
         [](KeptJobBench& test) {
             test.core().app.settings.analysis_poll_limit = 200ms;
             test.service().script(FakeRoute::Job, {delayed(2s), delayed(2s), delayed(2s),
                                                   json_reply(200, complete_reply("job-1"))});
         },
         false, "poll error after 3 attempts: "},
        {"a reply whose body cannot be read",
         [](KeptJobBench& test) {
             test.service().script(FakeRoute::Job, {json_reply(200, "{"), json_reply(200, complete_reply("job-1"))});
         },
         false, "error decoding response body: "},
        {"a completed reply that names another job",
         [](KeptJobBench& test) {
             test.service().script(FakeRoute::Job, {json_reply(200, complete_reply("job-7")),
                                                   json_reply(200, complete_reply("job-1"))});
         },
         false, R"(poll response for job job-1 names another job: "job-7")"},
        {"a lone surrogate escape in the result",
         [&](KeptJobBench& test) { test.service().script(FakeRoute::Job, {json_reply(200, surrogate_result)}); }, false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptJobBench bench;
        c.script(bench);
        if (c.killed) {
            auto ending = bench.run_killed_after_submission();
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

TEST(KeptAnalysisJob, AJobTheServiceEndedIsForgotten) {
    struct Case {
        const char* name;
        std::vector<ScriptedReply> polls;
        std::string error;
        long balance;  // the service refunds a failed job
    };
    const Case cases[] = {
        {"the job failed (503): refunded", {json_reply(503, "model overloaded")}, "analysis failed: model overloaded",
         kStartingBalance},
        {"the job and its result are gone (recovery 404)", {json_reply(404, "")},
         "analysis result expired; please run again", kStartingBalance - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptJobBench bench;
        bench.service().script(FakeRoute::Job, c.polls);
        EXPECT_EQ(bench.run().body, c.error);
        EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{});
        EXPECT_EQ(bench.service().balance(), c.balance);
        // With nothing kept, the next run is a new job.
        bench.service().script(FakeRoute::Job, {});
        ASSERT_TRUE(bench.run().ok);
        EXPECT_EQ(bench.submissions(), 2u);
    }
}

// Two runs of one manuscript and type at once, as a resume at start meets a
// press of Run: one job, paid once, and the same report for both.
TEST(KeptAnalysisJob, TwoRunsAtOnceShareOneJob) {
    KeptJobBench bench;
    ScriptedReply held = json_reply(200, complete_reply("job-1"));
    held.hold = true;
    bench.service().script(FakeRoute::Job, {held});
    auto first = std::async(std::launch::async, [&] { return bench.run(); });
    ASSERT_TRUE(bench.service().wait_for_requests(3, 10s));
    auto second = std::async(std::launch::async,
                             [&] { return bench.call("run_analysis", R"({"manuscriptId":"m1","replace":true})"); });
    // The second waits for the first instead of asking the service.
    EXPECT_EQ(second.wait_for(300ms), std::future_status::timeout);
    bench.service().release_held();
    auto first_reply = first.get();
    auto second_reply = second.get();
    ASSERT_TRUE(first_reply.ok) << first_reply.body;
    EXPECT_EQ(second_reply.body, first_reply.body);
    EXPECT_EQ(bench.service().requests().size(), 3u);
    EXPECT_EQ(bench.service().balance(), kStartingBalance - 1);
    EXPECT_EQ(bench.query_text("SELECT COUNT(*) FROM analysis_cache"), "1");
}

TEST(KeptAnalysisJob, OnlyTheWritersJobsAreListedAndAManuscriptsJobsGoWithIt) {
    KeptJobBench bench;
    bench.sql("INSERT INTO manuscripts (id, title, language_code, version_hash, user_sub) "
        "VALUES ('theirs', 'Other', 'en', 'h2', 'writer-2');"
        "INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, replaces, submitted_at) VALUES "
        "('m1', 'hash1', 'deep', 'job-a', 1, '2025-01-01T00:00:00+00:00'),"
        "('m1', 'hash0', 'standard', 'job-old-text', 0, '2024-01-01T00:00:00+00:00'),"
        "('theirs', 'h2', 'standard', 'job-b', 0, '2025-01-01T00:00:00+00:00')");
    auto listed = bench.call("get_analysis_jobs", "{}");
    ASSERT_TRUE(listed.ok) << listed.body;
    EXPECT_EQ(listed.body,
              R"([{"manuscript_id":"m1","version_hash":"hash1","analysis_type":"deep","job_id":"job-a",)"
              R"("replaces":true,"submitted_at":"2025-01-01T00:00:00+00:00"}])");

    ASSERT_TRUE(bench.call("delete_manuscript", R"({"id":"m1"})").ok);
    EXPECT_EQ(bench.query_text("SELECT group_concat(job_id) FROM analysis_jobs"), "job-b");
    ASSERT_TRUE(bench.call("auth_logout", "{}").ok);
    EXPECT_EQ(bench.call("get_analysis_jobs", "{}").body, "Not authenticated");
}

}  // namespace
}  // namespace pelmora::testing
