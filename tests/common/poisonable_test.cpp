// The poisonable lock and the small text helpers every subsystem relies on.
#include <gtest/gtest.h>

#include <regex>
#include <optional>
#include <set>

#include "common/poisonable.hpp"
#include "common/rfc3339_clock.hpp"
#include "common/unicode_text.hpp"
#include "common/uuid.hpp"

namespace pelmora {
namespace {

// The lock is taken by two holders that leave normally and then by one that leaves by an
// exception; only the last may change what later callers get.
TEST(Poisonable, HolderThatThrowsPoisonsForGoodAndNormalHoldersDoNot) {
    Poisonable<int> value(1);
    {
        // The block ends this guard's life before the next lock() call, which then sees the state
        // a normal release leaves behind.
        auto guard = value.lock();
        ASSERT_TRUE(guard.has_value());
        **guard = 2;
    }
    ASSERT_TRUE(value.lock().has_value());
    // The guard is a local of the throwing block, so stack unwinding destroys it while the
    // exception is in flight, before EXPECT_THROW catches it. That is the only difference from the
    // holders above.
    EXPECT_THROW(
        {
            auto guard = value.lock();
            throw std::logic_error("boom");
        },
        std::logic_error);
    // Asking repeatedly shows that reporting the poisoned state does not clear it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto again = value.lock();
        ASSERT_FALSE(again.has_value());
        EXPECT_EQ(again.error().message, "poisoned lock: another task failed inside");
    }
}

TEST(UnicodeText, TrimAndLowerCase) {
    // Both functions get the raw input, so the lowered text keeps its outer white space. Trimming
    // goes beyond ASCII: U+00A0, U+2003 and U+3000 are removed too.
    struct Case {
        const char* input;
        const char* trimmed;
        const char* lowered;
    };
    const Case cases[] = {
        {"  Anna  ", "Anna", "  anna  "},
        {"\u00a0\u2003Émile\u3000", "Émile", "\u00a0\u2003émile\u3000"},
        {"\t\n", "", "\t\n"},
        {"İstanbul", "İstanbul", "i̇stanbul"},  // full mapping: two code points, one more byte
        {"ΣΟΦΙΑ", "ΣΟΦΙΑ", "σοφια"},
        {"", "", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(trim_unicode(row.input), row.trimmed) << row.input;
        EXPECT_EQ(to_lower_unicode(row.input), row.lowered) << row.input;
    }
    EXPECT_TRUE(is_valid_utf8("Ελληνικά"));
    // 0xC3 opens a two-byte sequence, but 0x28 is "(" and no trail byte.
    EXPECT_FALSE(is_valid_utf8("\xC3\x28"));
}

TEST(Uuid, VersionFourLowerCaseAndUnique) {
    // The fixed 4 is the version digit; [89ab] is the variant digit, whose top two bits are 10.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    // A set drops duplicates, so it reaches 1000 entries only if no two ids are equal.
    std::set<std::string> seen;
    for (int index = 0; index < 1000; ++index) {
        auto id = new_uuid_v4();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Rfc3339Clock, UtcWithNumericOffsetAndTrimmedFraction) {
    using namespace std::chrono;
    const SystemTime base = SystemTime(seconds(1'700'000'000));  // 2023-11-14T22:13:20Z
    struct Case {
        nanoseconds fraction;
        const char* expected;
    };
    // The fraction takes no digits, three, six or nine, whichever is the shortest that loses
    // nothing: 5 ms gives .005 and 1 ns gives .000000001.
    const Case cases[] = {
        {nanoseconds(0), "2023-11-14T22:13:20+00:00"},
        {milliseconds(5), "2023-11-14T22:13:20.005+00:00"},
        {microseconds(123456), "2023-11-14T22:13:20.123456+00:00"},
        {nanoseconds(1), "2023-11-14T22:13:20.000000001+00:00"},
    };
    for (const auto& row : cases) EXPECT_EQ(format_rfc3339_utc(base + row.fraction), row.expected);
}

TEST(Rfc3339Clock, ReadsWhatItWritesAndOtherOffsetsAndRefusesTheRest) {
    using namespace std::chrono;
    const SystemTime base = SystemTime(seconds(1'700'000'000));  // 2023-11-14T22:13:20Z
    struct Case {
        const char* text;
        // An empty optional marks a text that must be refused.
        std::optional<SystemTime> instant;
    };
    // An offset is subtracted to reach UTC: 00:43:20.5 on the 15th less 02:30 is 22:13:20.5 on the
    // 14th. Refused are a missing offset, a day the month lacks, a point without digits and
    // trailing text.
    const Case cases[] = {
        {"2023-11-14T22:13:20+00:00", base},
        {"2023-11-14T22:13:20.123456+00:00", base + microseconds(123456)},
        {"2023-11-14t22:13:20z", base},
        {"2023-11-15T00:43:20.5+02:30", base + milliseconds(500)},
        {"2023-11-14T20:13:20-02:00", base},
        {"2023-11-14T22:13:20", std::nullopt},
        {"2023-02-30T00:00:00Z", std::nullopt},
        {"2023-11-14T22:13:20.+00:00", std::nullopt},
        {"2023-11-14T22:13:20+00:00 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : cases) EXPECT_EQ(parse_rfc3339(row.text), row.instant) << row.text;
}

}  // namespace
}  // namespace pelmora
