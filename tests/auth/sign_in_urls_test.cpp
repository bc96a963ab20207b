// The authorize URL and the reading of callback URLs.
#include <gtest/gtest.h>

#include "auth/authorize_url.hpp"
#include "auth/callback_url.hpp"
#include "host/app_handle.hpp"

namespace pelmora::auth {
namespace {

// Pins the exact authorize URL and the result of reading callback URLs, with no network or browser
// involved. The first test compares the whole URL as one string, so the order and the escaping of
// its parameters are part of what callers may rely on. The two callback tests walk tables of URLs,
// one through successful parses and one through failures with their exact texts. Both ask
// is_provider_answer about the same URL, because the parse result alone does not tell a refusal by
// the provider from a stray request.
TEST(AuthorizeUrl, CarriesEveryParameterInOrderAndEncoded) {
    Settings settings;
    settings.identity_provider_domain = "login.example.test";
    settings.oauth_client_id = "Abc123Abc123Abc123Abc123Abc123Ab";
    settings.analysis_service_base_url = "https://api.example.test";
    // The redirect URI and the audience are URLs inside a query, so their colons and slashes are
    // escaped, and the spaces of the scope become %20. The challenge and state hold only
    // characters that need no escaping and come through unchanged.
    EXPECT_EQ(build_authorize_url(settings, "CHALLENGE-_", "STATE_-"),
              "https://login.example.test/authorize?response_type=code&client_id=Abc123Abc123Abc123Abc123Abc123Ab"
              "&redirect_uri=http%3A%2F%2Flocalhost%3A9742%2Fcallback"
              "&scope=openid%20profile%20email%20offline_access"
              "&audience=https%3A%2F%2Fapi.example.test"
              "&prompt=login&code_challenge=CHALLENGE-_&code_challenge_method=S256&state=STATE_-");
}

TEST(CallbackUrl, ReadsCodeAndState) {
    struct Case {
        const char* name;
        const char* url;
        const char* code;
        const char* state;
    } cases[] = {
        {"loopback callback", "http://localhost:9742/callback?code=abc&state=S", "abc", "S"},
        {"any path, only the query counts", "http://localhost:9742/anything?code=abc&state=S", "abc", "S"},
        {"app scheme", "pelmora://callback?state=S&code=abc", "abc", "S"},
        {"plus and escapes", "/callback?code=a+b%2Bc&state=S", "a b+c", "S"},
        {"later value wins", "/callback?code=1&code=2&state=S", "2", "S"},
        {"other pieces ignored", "/callback?x=1&code=c&&scope=openid&state=S", "c", "S"},
        {"query ends at a second question mark", "/callback?code=c&state=S?state=T", "c", "S"},
        {"escaped UTF-8 state", "/callback?code=c&state=%C3%A9t%C3%A9", "c", "\xC3\xA9t\xC3\xA9"},
        {"empty values are values", "/callback?code=&state=", "", ""},
    };
    for (const auto& row : cases) {
        // Plus signs have to be turned into spaces before the percent escapes are decoded: a+b%2Bc
        // then gives "a b+c", while the other order would turn the escaped plus into a space too.
        auto params = parse_callback_url(row.url);
        ASSERT_TRUE(params.has_value()) << row.name << ": " << params.error().message;
        EXPECT_EQ(params->code, row.code) << row.name;
        EXPECT_EQ(params->state, row.state) << row.name;
        // Presence decides here, not content: code=&state= is still an answer, with two empty
        // values.
        EXPECT_TRUE(is_provider_answer(row.url)) << row.name;
    }
}

TEST(CallbackUrl, FailsWithTheFixedTexts) {
    struct Case {
        const char* name;
        const char* url;
        const char* error;
        bool provider_answer;
    } cases[] = {
        {"no query", "http://localhost:9742/callback", "No query string in callback URL", false},
        {"empty request path", "http://localhost:9742/", "No query string in callback URL", false},
        {"no state", "/callback?code=abc", "Missing code or state in callback URL", false},
        {"no code", "/callback?state=S", "Missing code or state in callback URL", false},
        {"names are case-sensitive", "/callback?Code=1&state=S", "Missing code or state in callback URL", false},
        {"favicon", "/favicon.ico", "No query string in callback URL", false},
        {"provider error with description", "/callback?error=access_denied&error_description=User%20cancelled",
         "Auth0 error: access_denied — User cancelled", true},
        {"provider error alone", "/callback?error=login_required", "Auth0 error: login_required — ", true},
        {"error wins over a code", "/callback?code=c&state=S&error=x&error_description=y", "Auth0 error: x — y",
         true},
    };
    for (const auto& row : cases) {
        auto params = parse_callback_url(row.url);
        ASSERT_FALSE(params.has_value()) << row.name;
        // The text keeps its separator even when the provider sends no description, so
        // login_required alone ends in a dash and a space.
        EXPECT_EQ(params.error().message, row.error) << row.name;
        // A provider error is an answer although parsing fails, while a favicon request or a URL
        // with only one of the two values is not.
        EXPECT_EQ(is_provider_answer(row.url), row.provider_answer) << row.name;
    }
}

}  // namespace
}  // namespace pelmora::auth
