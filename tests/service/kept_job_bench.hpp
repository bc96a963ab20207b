// A started core over a fake service that keeps its jobs and honours
// idempotency keys, with the manuscript m1 of writer-1 signed in, and the
// means to run the same analysis in pelmora-invoke processes on the same
// store (cut short at a chosen moment by the interruption shim).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "service_test_fixture.hpp"
#include "support/child_process.hpp"

namespace pelmora::testing {

inline constexpr const char* kRunArgs = R"({"manuscriptId":"m1","accessToken":"tok"})";
// Run again, as the screen asks when it shows a report of the type.
inline constexpr const char* kRerunArgs = R"({"manuscriptId":"m1","accessToken":"tok","replace":true})";
inline constexpr long kStartingBalance = 10;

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
    FakeMonotonicTime& time() { return time_; }
    CoreState& core() { return *started_->core; }
    CommandReply call(const std::string& name, const std::string& args_json) {
        return call_command(core(), name, args_json);
    }
    CommandReply run(const std::string& args = kRunArgs) { return call("run_analysis", args); }

    // Another manuscript of the writer with m1's text (imported again).
    void import_again(const std::string& manuscript_id) {
        sql("INSERT INTO manuscripts (id, title, language_code, version_hash, user_sub) VALUES ('" + manuscript_id +
            "', 'Tide again', 'en', 'hash1', 'writer-1');"
            "INSERT INTO scenes (id, manuscript_id, position, content) VALUES ('" + manuscript_id + "-s1', '" +
            manuscript_id + "', 0, 'Mara reads.');");
    }

    std::string report_of(const std::string& manuscript_id) {
        return query_text("SELECT full_report FROM analysis_cache WHERE manuscript_id = '" + manuscript_id + "'");
    }

    // The runs' lock files under analysis-runs.
    std::vector<std::string> run_files() {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(core().app.data_dir / "analysis-runs", ignored)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    void sql(const std::string& statements) { run_sql(core(), statements); }
    std::string query_text(const std::string& statement) { return first_text(core(), statement); }

    // The same run in a pelmora-invoke of its own on this store, as the
    // signed-in writer; `moment` ("pause", "wait") cuts it short with `with`
    // ("KILL", "STOP").
    std::unique_ptr<ChildProcess> start_invoke(const std::string& moment = "", const std::string& with = "KILL",
                                               const std::string& args = kRunArgs) {
        std::vector<std::string> environment;
        if (!moment.empty()) {
            environment = {std::string("LD_PRELOAD=") + PELMORA_INTERRUPTION_SHIM_PATH,
                           "PELMORA_INTERRUPT_AT=" + moment, "PELMORA_INTERRUPT_WITH=" + with};
        }
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{PELMORA_INVOKE_PATH, "--data-dir", core().app.data_dir.string(), "--id-token",
                                     make_id_token("writer-1"), "--access-token", "tok", "--service-url",
                                     service_.base_url(), "run_analysis", args},
            environment);
    }

    // The job ids get_analysis_jobs lists for the signed-in writer ("" for a
    // reservation whose submission's reply never came).
    std::vector<std::string> kept_job_ids() {
        auto reply = call("get_analysis_jobs", "{}");
        EXPECT_TRUE(reply.ok) << reply.body;
        std::vector<std::string> ids;
        if (reply.ok) {
            for (const auto& job : nlohmann::json::parse(reply.body)) ids.push_back(job["job_id"]);
        }
        return ids;
    }

    size_t submissions() { return service_.requests_to(FakeRoute::Analysis).size(); }

    // The distinct Idempotency-Key headers of the submissions.
    std::set<std::string> submission_keys() {
        std::set<std::string> keys;
        for (const auto& request : service_.requests_to(FakeRoute::Analysis)) keys.insert(request.header("Idempotency-Key"));
        return keys;
    }

    std::string report_rows(const std::string& manuscript_id = "m1") {
        return query_text("SELECT COUNT(*) FROM analysis_cache WHERE manuscript_id = '" + manuscript_id + "'");
    }

private:
    FakeAnalysisService service_;
    FakeMonotonicTime time_;
    std::unique_ptr<StartedCore> started_;
};

}  // namespace pelmora::testing
