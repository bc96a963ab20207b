// Opening a URL outside the app: a failure says what the system said, and
// never repeats the URL (a sign-in's URL carries its challenge and state).
#include "platform/url_opener.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace pelmora::platform {
namespace {

constexpr const char* kSignInUrl =
    "https://id.example.test/authorize?response_type=code&code_challenge=CHALLENGE43&state=STATE22";

TEST(UrlOpener, AnOpenerThatCannotStartFailsWithTheSystemsTextOnly) {
    // Named by a path, so that no folder on PATH (one the user cannot search
    // gives "Permission denied") changes what the system says.
    testing::TempDir folder;
    auto missing = (folder.path() / "pelmora-no-such-opener").string();
    auto opened = open_with_program(missing, kSignInUrl);
    ASSERT_FALSE(opened.has_value());
    const std::string& text = opened.error().message;
    EXPECT_NE(text.find(missing), std::string::npos) << text;
    EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
    for (const char* secret : {"CHALLENGE43", "STATE22", "https://"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
}

std::string write_script(const std::filesystem::path& path, const char* text) {
    EXPECT_TRUE(g_file_set_contents(path.c_str(), text, -1, nullptr)) << path;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

TEST(UrlOpener, OnlyAnOpenerThatFailsSoonAfterItsStartIsReportedWithItsStatus) {
    testing::TempDir folder;
    // A browser that shows the page and ends well, then an opener that fails
    // only once that browser is gone for good (reaped): a report of the
    // browser would come before the opener's.
    auto browser = write_script(folder.path() / "browser", "#!/bin/sh\necho $$ > \"$0.pid\"\n");
    auto no_browser = write_script(folder.path() / "no-browser",
                                   "#!/bin/sh\n"
                                   "pid_file=\"${0%/*}/browser.pid\"\n"
                                   "while [ ! -s \"$pid_file\" ] && [ -e \"$0\" ]; do sleep 0.01; done\n"
                                   "while kill -0 \"$(cat \"$pid_file\" 2>/dev/null)\" 2>/dev/null; do sleep 0.01; done\n"
                                   "exit 4\n");
    std::vector<std::string> reports;
    auto record = [&](const std::string& message) { reports.push_back(message); };
    ASSERT_TRUE(open_with_program(browser, kSignInUrl, record).has_value());
    ASSERT_TRUE(open_with_program(no_browser, kSignInUrl, record).has_value());
    gint64 until = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (reports.empty() && g_get_monotonic_time() < until) {
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(10000);
    }
    EXPECT_EQ(reports, std::vector<std::string>{no_browser + " ended with status 4"});
}

}  // namespace
}  // namespace pelmora::platform
