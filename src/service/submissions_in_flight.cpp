/*
 * Counts the living marks under a mutex and lets a waiter sleep until the count is zero or its
 * time runs out.
 */
#include "service/submissions_in_flight.hpp"

namespace pelmora::service {

SubmissionsInFlight::Mark::Mark(SubmissionsInFlight& owner) : owner_(owner) {
    std::scoped_lock lock(owner_.mutex_);
    ++owner_.count_;
}

SubmissionsInFlight::Mark::~Mark() {
    {
        std::scoped_lock lock(owner_.mutex_);
        --owner_.count_;
    }
    // Each woken waiter checks the count again under the mutex.
    owner_.ended_.notify_all();
}

bool SubmissionsInFlight::wait_until_none(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, bound, [this] { return count_ == 0; });
}

}  // namespace pelmora::service
