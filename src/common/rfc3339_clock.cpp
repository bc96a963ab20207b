/*
 * Converts between nanosecond instants and RFC 3339 text. The formatter splits an instant into
 * whole seconds and a remainder. The parser moves one cursor, `at`, through the text with two
 * small readers, checks the ranges of date and time, then adds the parts up and subtracts the
 * offset to reach UTC.
 */
#include "common/rfc3339_clock.hpp"

#include <fmt/format.h>

#include <cctype>
#include <ctime>

namespace pelmora {

WallClock system_wall_clock() {
    return [] { return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()); };
}

std::string format_rfc3339_utc(SystemTime instant) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the remainder non-negative before 1970: -0.25 s
    // splits into -1 s and 750,000,000 ns, written ".750".
    auto seconds_part = floor<seconds>(instant);
    auto nanos = (instant - seconds_part).count();
    std::time_t as_time_t = system_clock::to_time_t(time_point_cast<system_clock::duration>(seconds_part));
    std::tm utc{};
    gmtime_r(&as_time_t, &utc);
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", utc.tm_year + 1900, utc.tm_mon + 1,
                                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    if (nanos != 0) {
        // The shortest of the three widths that loses nothing: 678,000,000 gives ".678",
        // 678,900,000 gives ".678900".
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

namespace {

// Reads `count` digits at `at` into `value`; false when one is missing.
bool read_digits(std::string_view text, size_t& at, int count, int& value) {
    value = 0;
    for (int index = 0; index < count; ++index, ++at) {
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
        value = value * 10 + (text[at] - '0');
    }
    return true;
}

bool read_char(std::string_view text, size_t& at, char expected) {
    // A letter must be passed in lower case to match both cases. On a mismatch `at` stays put, so
    // the caller can try something else there.
    if (at >= text.size() || (text[at] != expected && std::tolower(static_cast<unsigned char>(text[at])) != expected)) {
        return false;
    }
    ++at;
    return true;
}

}  // namespace

std::optional<SystemTime> parse_rfc3339(std::string_view text) {
    using namespace std::chrono;
    size_t at = 0;
    int year, month, day, hour, minute, second;
    if (!read_digits(text, at, 4, year) || !read_char(text, at, '-') || !read_digits(text, at, 2, month) ||
        !read_char(text, at, '-') || !read_digits(text, at, 2, day) || !read_char(text, at, 't') ||
        !read_digits(text, at, 2, hour) || !read_char(text, at, ':') || !read_digits(text, at, 2, minute) ||
        !read_char(text, at, ':') || !read_digits(text, at, 2, second)) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // ok() rejects days such as February 30. Second 60, a leap second, is let through and carries
    // into the next minute in the final sum.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    nanoseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        // The first digit is worth 100,000,000 ns, so ".678" adds 600, 70 and 8 million. After
        // nine digits the scale reaches 0: further digits are consumed but add nothing.
        int64_t scale = 100'000'000;
        const size_t first = at;
        for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, scale /= 10) {
            fraction += nanoseconds((text[at] - '0') * scale);
        }
        if (at == first) return std::nullopt;
    }
    minutes offset{0};
    if (read_char(text, at, 'z')) {
        // UTC
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at++] == '-' ? -1 : 1;
        int offset_hours, offset_minutes;
        if (!read_digits(text, at, 2, offset_hours) || !read_char(text, at, ':') ||
            !read_digits(text, at, 2, offset_minutes)) {
            return std::nullopt;
        }
        offset = minutes(sign * (offset_hours * 60 + offset_minutes));
    } else {
        return std::nullopt;
    }
    // Anything left after the offset makes the whole text invalid.
    if (at != text.size()) return std::nullopt;
    // Local time is ahead of UTC by the offset, so it is subtracted: 03:04 at +02:00 is 01:04 UTC.
    return SystemTime(sys_days(date).time_since_epoch() + hours(hour) + minutes(minute) + seconds(second) + fraction -
                      offset);
}

}  // namespace pelmora
