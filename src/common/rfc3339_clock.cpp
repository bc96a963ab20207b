#include "common/rfc3339_clock.hpp"

#include <fmt/format.h>

#include <ctime>

namespace pelmora {

WallClock system_wall_clock() {
    return [] { return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()); };
}

std::string format_rfc3339_utc(SystemTime instant) {
    using namespace std::chrono;
    auto seconds_part = floor<seconds>(instant);
    auto nanos = (instant - seconds_part).count();
    std::time_t as_time_t = system_clock::to_time_t(time_point_cast<system_clock::duration>(seconds_part));
    std::tm utc{};
    gmtime_r(&as_time_t, &utc);
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", utc.tm_year + 1900, utc.tm_mon + 1,
                                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    if (nanos != 0) {
        if (nanos % 1'000'000 == 0) {
            out += fmt::format(".{:03}", nanos / 1'000'000);
        } else if (nanos % 1'000 == 0) {
            out += fmt::format(".{:06}", nanos / 1'000);
        } else {
            out += fmt::format(".{:09}", nanos);
        }
    }
    out += "+00:00";
    return out;
}

}  // namespace pelmora
