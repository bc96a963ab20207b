// Opening a URL outside the app: a failure says what the system said, and
// never repeats the URL (a sign-in's URL carries its challenge and state).
#include "platform/url_opener.hpp"

#include <gtest/gtest.h>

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

TEST(UrlOpener, AnOpenerThatStartsSucceeds) {
    EXPECT_TRUE(open_with_program("true", kSignInUrl).has_value());
}

}  // namespace
}  // namespace pelmora::platform
