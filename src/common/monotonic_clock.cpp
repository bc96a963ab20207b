/*
 * Supplies the real clock and sleeper: steady_clock readings, and a sleep that blocks the calling
 * thread.
 */
#include "common/monotonic_clock.hpp"

#include <thread>

namespace pelmora {

MonotonicClock system_monotonic_clock() {
    return [] { return std::chrono::steady_clock::now(); };
}

Sleeper thread_sleeper() {
    return [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
}

}  // namespace pelmora
