// The wall clock as RFC 3339 text in UTC, written "+00:00" (never "Z") with a
// fraction of 3, 6 or 9 digits when the fraction is not zero.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

using SystemTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

// A clock that commands take so tests can fix "now".
using WallClock = std::function<SystemTime()>;

WallClock system_wall_clock();

std::string format_rfc3339_utc(SystemTime instant);

// The instant an RFC 3339 text names ("2025-01-02T03:04:05.678+00:00",
// "…Z", any offset, any number of fraction digits); none when the text is
// not one.
std::optional<SystemTime> parse_rfc3339(std::string_view text);

}  // namespace pelmora
