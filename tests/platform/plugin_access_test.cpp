// The checks before a plugin sees a call: capability set, opener scope and
// the run's file scope.
#include <gtest/gtest.h>

#include "platform/plugin_access.hpp"

namespace pelmora::platform {
namespace {

// Checks three separate gates, each of which either lets a request through or refuses it with a
// message naming what was refused. check_capability decides by command, window and page, and
// check_opener_url by the form of the URL and whether a program is named. FileScope is the one
// with state: admit depends on what allow was given before.
TEST(CapabilitySet, AdmitsListedCommandsFromTheAppsOwnPagesInMainOnly) {
    struct Case {
        const char* command;
        const char* window;
        bool from_app_page;
        bool admitted;
    };
    // "plugin:dialog|open" is admitted in the first row and refused in three others that change
    // only the window, the page or a trailing space, so each condition counts by itself and names
    // must match exactly.
    const Case cases[] = {
        {"plugin:dialog|open", "main", true, true},
        {"plugin:fs|write_file", "main", true, true},
        {"plugin:event|listen", "main", true, true},
        {"plugin:store|set", "main", true, true},
        {"plugin:fs|read", "main", true, false},        // known to the file code, never granted
        {"plugin:fs|ftruncate", "main", true, false},
        {"plugin:store|delete", "main", true, false},   // store commands beyond the four
        {"plugin:process|exit", "main", true, false},   // no process plugin
        {"plugin:updater|check", "main", true, false},
        {"plugin:dialog|open", "other", true, false},   // another window
        {"plugin:dialog|open", "main", false, false},   // a page that is not the app's own
        {"plugin:dialog|open ", "main", true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.command);
        auto checked = check_capability(row.command, row.window, row.from_app_page);
        EXPECT_EQ(checked.has_value(), row.admitted);
        if (!row.admitted) EXPECT_EQ(checked.error().message, std::string("Command ") + row.command + " not allowed by ACL");
    }
    EXPECT_TRUE(is_plugin_command("plugin:fs|remove"));
    EXPECT_FALSE(is_plugin_command("get_manuscripts"));
}

TEST(OpenerScope, OpensOnlyWebMailAndPhoneUrls) {
    // The match starts at the first character and respects case, so a leading space or "HTTPS" is
    // refused. "https:/example.com" fails for want of its second slash.
    const std::pair<const char*, bool> cases[] = {
        {"https://checkout.example/session/1", true}, {"http://127.0.0.1:9/x", true},
        {"mailto:help@example.com", true},           {"tel:+441234", true},
        {"file:///etc/passwd", false},                {"javascript:alert(1)", false},
        {"HTTPS://example.com", false},               {" https://example.com", false},
        {"https:/example.com", false},
    };
    for (const auto& [url, opens] : cases) {
        auto checked = check_opener_url(url, std::nullopt);
        EXPECT_EQ(checked.has_value(), opens) << url;
        if (!opens) EXPECT_EQ(checked.error().message, std::string("Not allowed to open url ") + url);
    }
    // A web URL that would open without a named program is refused once one is named, and the
    // message then includes the program.
    auto named = check_opener_url("https://example.com", std::string("firefox"));
    ASSERT_FALSE(named);
    EXPECT_EQ(named.error().message, "Not allowed to open url https://example.com with firefox");
}

TEST(OpenerScope, GlobMatchesWholeText) {
    // A star may stand for any run of characters, even none, as "a*" on "a" shows. "a*c" fails on
    // "abcd" because the "d" is left over.
    EXPECT_TRUE(glob_matches("a*c", "abbbc"));
    EXPECT_TRUE(glob_matches("a*", "a"));
    EXPECT_TRUE(glob_matches("*b*", "abc"));
    EXPECT_FALSE(glob_matches("a*c", "abcd"));
    EXPECT_FALSE(glob_matches("abc", "ab"));
}

TEST(FileScope, AdmitsOnlyPickedPaths) {
    FileScope scope;
    scope.allow("/home/writer/Reports/novel.pdf");
    EXPECT_TRUE(scope.admit("/home/writer/Reports/novel.pdf"));
    EXPECT_TRUE(scope.admit("/home/writer/Reports/./novel.pdf"));
    // Picking a file admits neither its neighbours nor its folder, nor its bare name. The fourth
    // path begins with the picked one, but its ".." steps lead to /home/writer/.bashrc, so
    // comparing beginnings would not be enough.
    const char* refused[] = {"/home/writer/Reports/other.pdf", "/home/writer/Reports", "novel.pdf",
                             "/home/writer/Reports/novel.pdf/../../.bashrc", ""};
    for (const char* path : refused) {
        auto admitted = scope.admit(path);
        ASSERT_FALSE(admitted) << path;
        // The path is repeated as it was passed in, not in a tidied form.
        EXPECT_EQ(admitted.error().message, std::string("forbidden path: ") + path);
    }
}

}  // namespace
}  // namespace pelmora::platform
