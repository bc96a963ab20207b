// Paid once, whatever happens between the decision to submit and the kept
// job: a kill or a quit while the submission's reply is on its way, runs of
// the same analysis in two processes on one store, a busy store when the job
// id arrives, a recovery that answers another analysis, the same text
// imported again. Each break ends with one job and one charge at the
// service and the report stored once.
#include <signal.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "common/file_lock.hpp"
#include "kept_job_bench.hpp"

namespace pelmora::testing {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

std::string recovery_reply(const std::string& version_hash) {
    return Json{{"version_hash", version_hash}, {"type", "standard"}, {"result", Json::parse(kSampleAnalysisResult)}}
        .dump();
}

// A second connection on the core's store, holding its write lock, as
// another process on the store does.
class StoreLocker {
public:
    explicit StoreLocker(const std::filesystem::path& data_dir) {
        sqlite3_open((data_dir / "pelmora.db").c_str(), &connection_);
    }
    ~StoreLocker() { sqlite3_close(connection_); }
    void lock() { EXPECT_EQ(sqlite3_exec(connection_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); }
    void unlock() { sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3* connection_ = nullptr;
};

// A pelmora-invoke run killed while the reply to its charged submission is
// on its way: the service made (and charged) the job, the store keeps the
// reservation.
void kill_before_the_reply(KeptJobBench& bench, const std::string& args = kRunArgs) {
    const size_t before = bench.service().requests().size();
    bench.service().hold_next(FakeRoute::Analysis);
    auto killed = bench.start_invoke("", "KILL", args);
    // The credit check, then the submission.
    ASSERT_TRUE(bench.service().wait_for_requests(before + 2, 10s));
    killed->send_signal(SIGKILL);
    ASSERT_EQ(killed->wait().signal, SIGKILL);
    bench.service().release_held();
}

constexpr const char* kSecondCopyArgs = R"({"manuscriptId":"m2","accessToken":"tok"})";

struct Break {
    std::string name;
    // Breaks the first run and runs what follows it, the test's own runs
    // standing for the app.
    std::function<void(KeptJobBench&)> break_and_run_again;
    size_t submissions;  // a submission repeated under its key makes no second job
    long charges = 1;    // one job, and one key, per charge
};

// The service's gateway answers the submission with `status`, though the
// service took (and charged) the job; the next Run settles it.
Break gateway_error(int status) {
    return {"a " + std::to_string(status) + " to the submission, and a second Run",
            [status](KeptJobBench& bench) {
                bench.service().answer_next_with(FakeRoute::Analysis, json_reply(status, "<html>gateway</html>"));
                auto first = bench.run();
                EXPECT_EQ(first.body, "analysis_kept:backend error " + std::to_string(status) + ": <html>gateway</html>");
                EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{""});
                auto next = bench.run();
                ASSERT_TRUE(next.ok) << next.body;
            },
            2};
}

// While the owner's submission is on its way, `meanwhile` makes its run look
// gone or stuck; another process takes the reservation over and settles it,
// then the owner's reply comes. Both end with the one row.
Break taken_over(const char* name, std::function<void(KeptJobBench&)> meanwhile) {
    return {name,
            [meanwhile](KeptJobBench& bench) {
                bench.service().hold_next(FakeRoute::Analysis);
                auto owner = std::async(std::launch::async, [&] { return bench.run(); });
                ASSERT_TRUE(bench.service().wait_for_requests(2, 10s));
                meanwhile(bench);
                auto other = bench.start_invoke()->wait();
                EXPECT_EQ(other.exit_status, 0) << other.output;
                bench.service().release_held();
                auto owned = owner.get();
                ASSERT_TRUE(owned.ok) << owned.body;
                EXPECT_EQ(owned.body + "\n", other.output);
                // The owner finds the job's result stored: it asks no more.
                EXPECT_EQ(bench.service().requests_to(FakeRoute::Job).size(), 1u);
            },
            2};
}

TEST(PaidOnce, EachBreakEndsWithOneJobOneChargeAndOneReport) {
    const Break breaks[] = {
        {"the app killed while the submission's reply is on its way",
         [](KeptJobBench& bench) {
             kill_before_the_reply(bench);
             // The reservation is all that is left; the next run settles it.
             EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{""});
             auto next = bench.run();
             ASSERT_TRUE(next.ok) << next.body;
         },
         2},
        {"the app quit while the submission's reply is on its way",
         [](KeptJobBench& bench) {
             bench.service().hold_next(FakeRoute::Analysis);
             auto quitting = bench.start_invoke();
             ASSERT_TRUE(bench.service().wait_for_requests(2, 10s));
             quitting->send_signal(SIGTERM);
             bench.service().release_held();
             ASSERT_EQ(quitting->wait().signal, SIGTERM);
             // Quitting waited until the job's id was kept.
             EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{"job-1"});
             auto next = bench.run();
             ASSERT_TRUE(next.ok) << next.body;
         },
         1},
        {"the app and pelmora-invoke start the same analysis at once",
         [](KeptJobBench& bench) {
             bench.service().hold_next(FakeRoute::Analysis);
             auto app = std::async(std::launch::async, [&] { return bench.run(); });
             ASSERT_TRUE(bench.service().wait_for_requests(2, 10s));
             auto invoked = bench.start_invoke("wait", "STOP");
             // It waits for the app's reservation instead of submitting.
             ASSERT_TRUE(invoked->wait_until_stopped());
             bench.service().release_held();
             auto app_reply = app.get();
             ASSERT_TRUE(app_reply.ok) << app_reply.body;
             invoked->resume();
             auto ending = invoked->wait();
             EXPECT_EQ(ending.exit_status, 0) << ending.output;
             EXPECT_EQ(ending.output, app_reply.body + "\n");
         },
         1},
        {"two processes on one data folder",
         [](KeptJobBench& bench) {
             bench.service().hold_next(FakeRoute::Analysis);
             auto first = bench.start_invoke();
             ASSERT_TRUE(bench.service().wait_for_requests(2, 10s));
             auto second = bench.start_invoke("wait", "STOP");
             ASSERT_TRUE(second->wait_until_stopped());
             bench.service().release_held();
             auto first_ending = first->wait();
             EXPECT_EQ(first_ending.exit_status, 0) << first_ending.output;
             second->resume();
             auto second_ending = second->wait();
             EXPECT_EQ(second_ending.exit_status, 0) << second_ending.output;
             EXPECT_EQ(second_ending.output, first_ending.output);
         },
         1},
        {"the store locked by another process when the job id arrives",
         [](KeptJobBench& bench) {
             StoreLocker other_process(bench.core().app.data_dir);
             {
                 auto guard = bench.core().db.connection.lock();
                 sqlite3_busy_timeout((*guard)->get(), 20);
             }
             bench.service().hold_next(FakeRoute::Analysis);
             bench.service().script(FakeRoute::Job, {json_reply(500, "busy"), json_reply(200, complete_reply("job-1"))});
             auto first = std::async(std::launch::async, [&] { return bench.run(); });
             ASSERT_TRUE(bench.service().wait_for_requests(2, 10s));
             other_process.lock();
             // The other process lets go as the run pauses to try again.
             bench.time().on_sleep([&](std::chrono::milliseconds pause) {
                 if (pause < 1s) other_process.unlock();
             });
             bench.service().release_held();
             EXPECT_EQ(first.get().body, "analysis_kept:backend error 500: busy");
             EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{"job-1"});
             auto next = bench.run();
             ASSERT_TRUE(next.ok) << next.body;
         },
         1},
        {"a recovery that answers another text version",
         [](KeptJobBench& bench) {
             bench.service().script(FakeRoute::Job, {json_reply(404, "")});
             bench.service().script(FakeRoute::Result,
                                    {json_reply(200, recovery_reply("hash-of-another-text")),
                                     json_reply(200, recovery_reply("hash1"))});
             auto first = bench.run();
             EXPECT_TRUE(first.body.starts_with("analysis_kept:the recovered result is of version "
                                                "\"hash-of-another-text\""))
                 << first.body;
             EXPECT_EQ(bench.report_rows(), "0");
             EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{"job-1"});
             auto next = bench.run();
             ASSERT_TRUE(next.ok) << next.body;
         },
         1},
        {"the same text imported again",
         [](KeptJobBench& bench) {
             ASSERT_TRUE(bench.run().ok);
             bench.import_again("m2");
             const size_t requests = bench.service().requests().size();
             auto again = bench.call("run_analysis", R"({"manuscriptId":"m2","accessToken":"tok"})");
             ASSERT_TRUE(again.ok) << again.body;
             EXPECT_EQ(Json::parse(again.body)["manuscript_id"], "m2");
             EXPECT_EQ(Json::parse(again.body)["full_report"], bench.report_of("m1"));
             EXPECT_EQ(bench.report_rows("m2"), "1");
             EXPECT_EQ(bench.service().requests().size(), requests);
         },
         1},
        {"a re-run cut after its charged submission: the next run settles it with the re-run's own job",
         [](KeptJobBench& bench) {
             ASSERT_TRUE(bench.run().ok);
             kill_before_the_reply(bench, kRerunArgs);
             // The service's stored result of the text is still the first job's.
             auto next = bench.run(kRerunArgs);
             ASSERT_TRUE(next.ok) << next.body;
             EXPECT_EQ(Json::parse(next.body)["full_report"], "A steady draft with a clear spine. (job-2)");
         },
         3, 2},
        {"one text in two manuscripts, run at once",
         [](KeptJobBench& bench) {
             bench.import_again("m2");
             bench.service().hold_next(FakeRoute::Analysis);
             auto first = std::async(std::launch::async, [&] { return bench.run(); });
             ASSERT_TRUE(bench.service().wait_for_requests(2, 10s));
             // The second waits for the first's submission instead of paying again.
             bench.time().on_sleep([&](std::chrono::milliseconds pause) {
                 if (pause == 1s) bench.service().release_held();
             });
             auto second = bench.run(kSecondCopyArgs);
             ASSERT_TRUE(second.ok) << second.body;
             ASSERT_TRUE(first.get().ok);
             EXPECT_EQ(bench.report_rows("m2"), "1");
             EXPECT_EQ(bench.report_of("m2"), bench.report_of("m1"));
         },
         1},
        {"one text in two manuscripts, the second run after the first was cut before the reply to its charged "
         "submission",
         [](KeptJobBench& bench) {
             bench.import_again("m2");
             kill_before_the_reply(bench);
             auto second = bench.run(kSecondCopyArgs);
             ASSERT_TRUE(second.ok) << second.body;
             EXPECT_EQ(bench.report_rows("m2"), "1");
             EXPECT_EQ(bench.report_of("m2"), bench.report_of("m1"));
         },
         2},
        {"one text in two manuscripts, the second run after the first was cut once its job was kept",
         [](KeptJobBench& bench) {
             bench.import_again("m2");
             ASSERT_EQ(bench.start_invoke("pause")->wait().signal, SIGKILL);
             EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{"job-1"});
             auto second = bench.run(kSecondCopyArgs);
             ASSERT_TRUE(second.ok) << second.body;
             EXPECT_EQ(bench.report_rows("m2"), "1");
             EXPECT_EQ(bench.report_of("m2"), bench.report_of("m1"));
         },
         1},
        gateway_error(502),
        gateway_error(504),
        taken_over("the owner's lock file removed while its submission is on its way",
                   [](KeptJobBench& bench) {
                       for (const auto& name : bench.run_files()) {
                           std::filesystem::remove(bench.core().app.data_dir / "analysis-runs" / name);
                       }
                   }),
        taken_over("the owner suspended past its claim, then going on", [](KeptJobBench& bench) {
            bench.sql("UPDATE analysis_reservations SET claimed_at = '2000-01-01T00:00:00+00:00'");
        }),
    };
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.name);
        KeptJobBench bench;
        b.break_and_run_again(bench);
        EXPECT_EQ(bench.service().balance(), kStartingBalance - b.charges);
        EXPECT_EQ(bench.submissions(), b.submissions);
        EXPECT_EQ(bench.submission_keys().size(), static_cast<size_t>(b.charges));
        EXPECT_EQ(bench.report_rows(), "1");
        EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{});
    }
}

// Two processes waiting on one kept job both fetch its result; it is stored
// once, and both answer with that one row.
TEST(PaidOnce, TwoProcessesWaitingOnOneKeptJobStoreOneReport) {
    KeptJobBench bench;
    bench.sql("INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, replaces, submitted_at) "
              "VALUES ('m1', 'hash1', 'standard', 'job-7', 0, '2099-01-01T00:00:00+00:00')");
    bench.service().script(FakeRoute::Job, {json_reply(200, complete_reply("job-7"))});
    bench.service().hold_next(FakeRoute::Job, 2);
    auto app = std::async(std::launch::async, [&] { return bench.run(); });
    auto invoked = bench.start_invoke();
    ASSERT_TRUE(bench.service().wait_for_requests(2, 20s));
    bench.service().release_held();
    auto app_reply = app.get();
    ASSERT_TRUE(app_reply.ok) << app_reply.body;
    auto ending = invoked->wait();
    EXPECT_EQ(ending.output, app_reply.body + "\n");
    EXPECT_EQ(bench.report_rows(), "1");
    EXPECT_EQ(bench.submissions(), 0u);
}

// A run that took a reservation over stored the service's result under its
// key while the owner, whose reply came meanwhile, kept the job: the owner's
// result is that row, not a second one.
TEST(PaidOnce, AKeptJobWhoseResultATakeoverStoredIsAnsweredWithThatRow) {
    KeptJobBench bench;
    bench.sql("INSERT INTO analysis_cache (id, manuscript_id, version_hash, full_report, generated_at, analysis_type, "
              "idempotency_key) VALUES ('a-taken', 'm1', 'hash1', 'Recovered', '2025-01-01T00:00:00+00:00', "
              "'standard', 'key-7');"
              "INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, replaces, submitted_at, "
              "idempotency_key) VALUES ('m1', 'hash1', 'standard', 'job-7', 0, '2099-01-01T00:00:00+00:00', 'key-7')");
    bench.service().script(FakeRoute::Job, {json_reply(200, complete_reply("job-7"))});
    auto reply = bench.run(kRerunArgs);
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(Json::parse(reply.body)["id"], "a-taken");
    EXPECT_EQ(bench.report_rows(), "1");
    EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{});
}

// The owner of a reservation is a run that lives: its lock file, held here
// by the test. While it lives the run waits; once it is gone, or stuck past
// the bound, the run recovers the result or repeats the submission with the
// same key and body, and no credit check stands in the way.
TEST(PaidOnce, AReservationIsWaitedForWhileItsRunLivesAndSettledOnceItIsGoneOrStuck) {
    struct Case {
        const char* name;
        std::chrono::minutes claimed_ago;  // negative: dated ahead of the clock
        bool owner_lives;          // the owner's lock is held until the run pauses
        bool result_at_the_service;  // else the submission is repeated
        size_t submissions;
        bool waits;
    };
    const Case cases[] = {
        {"an owner that ends while the run waits; the job's result is stored already", 0min, true, true, 0, true},
        {"an owner that was killed; the service has no result yet", 0min, false, false, 1, false},
        {"an owner stuck for longer than the bound", 3min, true, false, 1, false},
        {"an owner whose claim is dated ahead of the clock, which was set back since", -3min, true, false, 1, false},
        {"an owner whose claim is a little ahead of the clock", -1min, true, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptJobBench bench;
        const std::string claimed_at = format_rfc3339_utc(std::chrono::system_clock::now() - c.claimed_ago);
        bench.service().script(FakeRoute::UsersMe, {json_reply(200, R"({"credit_balance":0})")});
        const std::string body = R"({"manuscript":{"title":"Tide","language":"en","version_hash":"hash1"}})";
        bench.sql(std::string("INSERT INTO analysis_reservations (manuscript_id, version_hash, analysis_type, "
                              "idempotency_key, replaces, request_json, reserved_at, owner, claimed_at) VALUES "
                              "('m1', 'hash1', 'standard', 'key-1', 0, '") +
                  body + "', '2025-01-01T00:00:00+00:00', 'aaaa-0001', '" + claimed_at + "')");
        if (c.result_at_the_service) {
            bench.service().script(FakeRoute::Result, {json_reply(200, recovery_reply("hash1"))});
        }
        // The owner's file; a killed owner leaves it behind, unlocked.
        const auto owner_file = bench.core().app.data_dir / "analysis-runs" / "aaaa-0001.lock";
        std::filesystem::create_directories(owner_file.parent_path());
        auto taken = FileLock::try_acquire(owner_file);
        ASSERT_TRUE(taken && *taken);
        std::optional<FileLock> owner = std::move(**taken);
        if (!c.owner_lives) owner.reset();
        // An owner that lives ends as a run ends, its file going first.
        bench.time().on_sleep([&](std::chrono::milliseconds) {
            if (!owner) return;
            std::filesystem::remove(owner_file);
            owner.reset();
        });

        auto reply = bench.run();
        ASSERT_TRUE(reply.ok) << reply.body;
        const bool waited = !bench.time().sleeps().empty() && bench.time().sleeps()[0] == 1s;
        EXPECT_EQ(waited, c.waits);
        EXPECT_EQ(bench.submissions(), c.submissions);
        for (const auto& submission : bench.service().requests_to(FakeRoute::Analysis)) {
            EXPECT_EQ(submission.header("Idempotency-Key"), "\"key-1\"");
            EXPECT_EQ(submission.body, body);
        }
        EXPECT_TRUE(bench.service().requests_to(FakeRoute::UsersMe).empty());
        EXPECT_EQ(bench.report_rows(), "1");
        EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{});
        EXPECT_TRUE(std::filesystem::is_empty(bench.core().app.data_dir / "analysis-runs"));
    }
}

// A run's lock file goes when the run ends; one a killed run left (before
// its reservation was written, or after it kept its job) goes at the next
// start, whose run then finishes the analysis.
TEST(PaidOnce, NoRunsLockFileOutlivesTheNextStart) {
    struct Case {
        const char* name;
        std::function<void(KeptJobBench&)> kill;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"killed before its reservation is written",
         [](KeptJobBench& bench) {
             StoreLocker other_process(bench.core().app.data_dir);
             other_process.lock();
             auto killed = bench.start_invoke();
             for (int waited_ms = 0; bench.run_files().empty() && waited_ms < 10'000; waited_ms += 10) {
                 std::this_thread::sleep_for(10ms);
             }
             killed->send_signal(SIGKILL);
             ASSERT_EQ(killed->wait().signal, SIGKILL);
             other_process.unlock();
         },
         {}},
        {"killed after it kept its job",
         [](KeptJobBench& bench) { ASSERT_EQ(bench.start_invoke("pause")->wait().signal, SIGKILL); }, {"job-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptJobBench bench;
        c.kill(bench);
        EXPECT_EQ(bench.run_files().size(), 1u);
        EXPECT_EQ(bench.kept_job_ids(), c.kept);
        auto next = bench.start_invoke()->wait();
        EXPECT_EQ(next.exit_status, 0) << next.output;
        EXPECT_EQ(bench.run_files(), std::vector<std::string>{});
        EXPECT_EQ(bench.report_rows(), "1");
        EXPECT_EQ(bench.service().balance(), kStartingBalance - 1);
    }
}

// A re-run's job that the service no longer knows is not settled with the
// service's stored result of the text when that is the earlier report.
TEST(PaidOnce, AReRunIsNeverSettledWithTheEarlierReport) {
    KeptJobBench bench;
    ASSERT_TRUE(bench.run().ok);
    const std::string earlier = bench.report_of("m1");
    bench.sql("INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, replaces, submitted_at) "
              "VALUES ('m1', 'hash1', 'standard', 'job-unknown', 1, '2099-01-01T00:00:00+00:00')");
    auto rerun = bench.run(kRerunArgs);
    EXPECT_TRUE(rerun.body.starts_with("analysis_lost:gone:")) << rerun.body;
    EXPECT_EQ(bench.report_rows(), "1");
    EXPECT_EQ(bench.report_of("m1"), earlier);
    EXPECT_EQ(bench.kept_job_ids(), std::vector<std::string>{});
}

// What a run that could not write, or whose manuscript went, answers: a text
// the interface words for the writer, behind a prefix it recognises.
TEST(PaidOnce, ARunsFailureSaysWhatHappened) {
    struct Case {
        const char* name;
        std::function<CommandReply(KeptJobBench&)> run;
        std::string prefix;
        std::string detail;
    };
    const Case cases[] = {
        {"the data folder cannot be written",
         [](KeptJobBench& bench) {
             std::ofstream(bench.core().app.data_dir / "analysis-runs") << "in the way";
             return bench.run();
         },
         "data_folder_unwritable:", "analysis-runs"},
        {"the manuscript deleted while its analysis runs",
         [](KeptJobBench& bench) {
             bench.service().hold_next(FakeRoute::Job);
             auto run = std::async(std::launch::async, [&] { return bench.run(); });
             EXPECT_TRUE(bench.service().wait_for_requests(3, 10s));
             EXPECT_TRUE(bench.call("delete_manuscript", R"({"id":"m1"})").ok);
             bench.service().release_held();
             return run.get();
         },
         "analysis_lost:deleted:", "manuscript m1 was deleted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptJobBench bench;
        auto reply = c.run(bench);
        EXPECT_FALSE(reply.ok);
        EXPECT_TRUE(reply.body.starts_with(c.prefix)) << reply.body;
        EXPECT_NE(reply.body.find(c.detail), std::string::npos) << reply.body;
        EXPECT_EQ(bench.query_text("SELECT COUNT(*) FROM analysis_cache"), "0");
    }
}

TEST(PaidOnce, AKeptJobIsResumedWhateverTheBalance) {
    KeptJobBench bench;
    bench.service().script(FakeRoute::UsersMe, {json_reply(200, R"({"credit_balance":0})")});
    bench.service().script(FakeRoute::Job, {json_reply(200, complete_reply("job-7"))});
    bench.sql("INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, replaces, submitted_at) "
              "VALUES ('m1', 'hash1', 'standard', 'job-7', 0, '2099-01-01T00:00:00+00:00')");
    auto reply = bench.run();
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_TRUE(bench.service().requests_to(FakeRoute::UsersMe).empty());
    // With nothing kept or reserved, the balance decides again.
    ASSERT_TRUE(bench.call("delete_analysis_cache", R"({"manuscriptId":"m1"})").ok);
    EXPECT_EQ(bench.run().body, "insufficient_credits:0:1");
}

// The result's one transaction stores the report, replaces the earlier
// ones when the kept job was a re-run's, and ends the job: all of it or
// nothing.
TEST(PaidOnce, TheResultsTransactionStoresReplacesAndForgetsTogether) {
    struct Case {
        const char* name;
        const char* trigger;
        std::string error;
        std::string reports;  // their versions
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"a re-run's kept job, resumed by a plain run, replaces the earlier report", "", "", "hash1", {}},
        {"a failed forget undoes the report too",
         "CREATE TRIGGER refuse_forget BEFORE DELETE ON analysis_jobs BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "analysis_kept:refused", "hash0", {"job-7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptJobBench bench;
        bench.service().script(FakeRoute::Job, {json_reply(200, complete_reply("job-7"))});
        bench.sql("INSERT INTO analysis_cache (id, manuscript_id, version_hash, generated_at, analysis_type) VALUES "
                  "('a-earlier', 'm1', 'hash0', '2024-01-01T00:00:00+00:00', 'standard');"
                  "INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, replaces, "
                  "submitted_at) VALUES ('m1', 'hash1', 'standard', 'job-7', 1, '2099-01-01T00:00:00+00:00')");
        if (*c.trigger) bench.sql(c.trigger);
        auto reply = bench.run();
        EXPECT_EQ(reply.ok, c.error.empty()) << reply.body;
        if (!c.error.empty()) EXPECT_EQ(reply.body, c.error);
        bench.sql("DROP TRIGGER IF EXISTS refuse_forget");
        EXPECT_EQ(bench.query_text("SELECT group_concat(version_hash) FROM analysis_cache"), c.reports);
        EXPECT_EQ(bench.kept_job_ids(), c.kept);
    }
}

// A stored analysis of the same text is the writer's own: another writer's
// run, or a re-run, asks the service.
TEST(PaidOnce, AnotherWritersAnalysisOfTheSameTextIsNeverCopied) {
    KeptJobBench bench;
    ASSERT_TRUE(bench.run().ok);
    bench.sql("INSERT INTO manuscripts (id, title, language_code, version_hash, user_sub) VALUES "
              "('m2', 'Tide', 'en', 'hash1', 'writer-2'), ('m3', 'Tide', 'en', 'hash1', 'writer-1');"
              "INSERT INTO scenes (id, manuscript_id, position, content) VALUES "
              "('m2-s1', 'm2', 0, 'Mara reads.'), ('m3-s1', 'm3', 0, 'Mara reads.')");
    ASSERT_TRUE(bench.call("run_analysis", R"({"manuscriptId":"m3","replace":true})").ok);
    sign_in_as(bench.core(), "writer-2");
    ASSERT_TRUE(bench.call("run_analysis", R"({"manuscriptId":"m2"})").ok);
    EXPECT_EQ(bench.submissions(), 3u);
}

}  // namespace
}  // namespace pelmora::testing
