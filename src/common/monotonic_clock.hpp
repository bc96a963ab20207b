// A monotonic clock and a sleeper that long-running commands take, so that
// their waits (the analysis polling) cost nothing in tests. The wall clock
// never moves a deadline measured on this clock.
#pragma once

#include <chrono>
#include <functional>

namespace pelmora {

using MonotonicInstant = std::chrono::steady_clock::time_point;
using MonotonicClock = std::function<MonotonicInstant()>;
using Sleeper = std::function<void(std::chrono::milliseconds)>;

MonotonicClock system_monotonic_clock();
Sleeper thread_sleeper();

}  // namespace pelmora
