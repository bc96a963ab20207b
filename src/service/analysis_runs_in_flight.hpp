// Runs of one writer's manuscript and analysis type share one job: a run
// asked for while another is under way waits for that run's outcome and
// answers with it, instead of submitting (and paying for) a second job. A
// resume at start, a screen's run and a second press of Run meet here.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "common/expected.hpp"
#include "models/records.hpp"

namespace pelmora::service {

class AnalysisRunsInFlight {
public:
    using Run = std::function<Expected<AnalysisCache>()>;

    // Runs `run` unless a run of `key` is under way; then waits for that
    // one's outcome. The lock below is never held while a run works or waits.
    Expected<AnalysisCache> join_or_run(const std::string& key, const Run& run);

    // How many runs of `key` wait for the one under way: for the tests that
    // must know a run has joined before they let the first one end.
    int waiting(const std::string& key);

private:
    struct Entry {
        std::shared_future<Expected<AnalysisCache>> outcome;
        int waiting = 0;
    };
    std::mutex mutex_;  // guards: runs_
    std::map<std::string, Entry> runs_;
};

// The key of a run: the same writer, manuscript and analysis type.
std::string analysis_run_key(const std::string& user_sub, const std::string& manuscript_id,
                             const std::string& analysis_type);

}  // namespace pelmora::service
