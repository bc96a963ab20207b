#include "service/analysis_runs_in_flight.hpp"

#include <optional>

namespace pelmora::service {

Expected<AnalysisCache> AnalysisRunsInFlight::join_or_run(const std::string& key, const Run& run) {
    std::optional<std::shared_future<Expected<AnalysisCache>>> joined;
    std::promise<Expected<AnalysisCache>> outcome;
    {
        std::scoped_lock lock(mutex_);
        auto found = runs_.find(key);
        if (found != runs_.end()) {
            joined = found->second.outcome;
            ++found->second.waiting;
        } else {
            runs_.emplace(key, Entry{outcome.get_future().share()});
        }
    }
    if (joined) return joined->get();

    // The entry goes before the outcome is published: a run asked for after
    // this one ended starts afresh (and finds the stored result or the kept
    // job), never an ended run's outcome.
    auto finish = [&] {
        std::scoped_lock lock(mutex_);
        runs_.erase(key);
    };
    try {
        Expected<AnalysisCache> result = run();
        finish();
        outcome.set_value(result);
        return result;
    } catch (...) {
        finish();
        outcome.set_exception(std::current_exception());
        throw;
    }
}

int AnalysisRunsInFlight::waiting(const std::string& key) {
    std::scoped_lock lock(mutex_);
    auto found = runs_.find(key);
    return found == runs_.end() ? 0 : found->second.waiting;
}

std::string analysis_run_key(const std::string& user_sub, const std::string& manuscript_id,
                             const std::string& analysis_type) {
    // Each part behind its length, so that no two different triples make
    // the same key, whatever characters they hold.
    std::string key;
    for (const std::string* part : {&user_sub, &manuscript_id, &analysis_type}) {
        key += std::to_string(part->size());
        key += ':';
        key += *part;
    }
    return key;
}

}  // namespace pelmora::service
