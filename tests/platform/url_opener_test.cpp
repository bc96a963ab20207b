// Opening a URL outside the app: a failure says what the system said, and
// never repeats the URL (a sign-in's URL carries its challenge and state).
#include "platform/url_opener.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>

#include "support/temp_dir.hpp"

namespace pelmora::platform {
namespace {

constexpr const char* kSignInUrl =
    "https://id.example.test/authorize?response_type=code&code_challenge=CHALLENGE43&state=STATE22";

TEST(UrlOpener, AnOpenerThatCannotStartFailsWithTheSystemsTextOnly) {
    auto opened = open_with_program("pelmora-no-such-opener", kSignInUrl);
    ASSERT_FALSE(opened.has_value());
    const std::string& text = opened.error().message;
    EXPECT_NE(text.find("pelmora-no-such-opener"), std::string::npos) << text;
    EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
    for (const char* secret : {"CHALLENGE43", "STATE22", "https://"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
}

// What an opener that started reports within `wait` of the GUI loop.
std::optional<std::string> failure_reported(const std::string& program, gint64 wait_us) {
    std::optional<std::string> failure;
    bool started = open_with_program(program, kSignInUrl, [&](const std::string& message) { failure = message; }).has_value();
    EXPECT_TRUE(started) << program;
    gint64 until = g_get_monotonic_time() + wait_us;
    while (!failure && g_get_monotonic_time() < until) {
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(10000);
    }
    return failure;
}

TEST(UrlOpener, AnOpenerThatFailsSoonAfterItsStartIsReportedWithItsStatus) {
    testing::TempDir folder;
    auto script = folder.path() / "no-browser";
    ASSERT_TRUE(g_file_set_contents(script.c_str(), "#!/bin/sh\nexit 4\n", -1, nullptr));
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    EXPECT_EQ(failure_reported(script.string(), 10 * G_USEC_PER_SEC), script.string() + " ended with status 4");
    EXPECT_EQ(failure_reported("true", G_USEC_PER_SEC / 2), std::nullopt);
}

}  // namespace
}  // namespace pelmora::platform
