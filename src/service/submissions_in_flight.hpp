// The analysis submissions on their way, from just before the request
// leaves until the job's id is kept in the store (or the submission failed):
// quitting waits for them, within a short bound, so that a job the service
// is charging for is not lost with the process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pelmora::service {

class SubmissionsInFlight {
public:
    // Counts one submission for as long as it lives.
    class Mark {
    public:
        explicit Mark(SubmissionsInFlight& owner);
        ~Mark();
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

    private:
        SubmissionsInFlight& owner_;
    };

    // Waits until no submission is on its way, at most `bound` (real time);
    // whether none is.
    bool wait_until_none(std::chrono::milliseconds bound);

private:
    std::mutex mutex_;  // guards: count_
    std::condition_variable ended_;
    int count_ = 0;
};

}  // namespace pelmora::service
