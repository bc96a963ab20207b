// The wall clock as RFC 3339 text in UTC, written "+00:00" (never "Z") with a
// fraction of 3, 6 or 9 digits when the fraction is not zero.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace pelmora {

using SystemTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

// A clock that commands take so tests can fix "now".
using WallClock = std::function<SystemTime()>;

WallClock system_wall_clock();

std::string format_rfc3339_utc(SystemTime instant);

}  // namespace pelmora
