// Reading the token endpoint's replies, and the forms sent to it.
#include <gtest/gtest.h>

#include "auth/token_client.hpp"
#include "host/app_handle.hpp"

namespace pelmora::auth {
namespace {

// Covers the part of the token exchange that is plain text work: reading a reply body, and
// composing the token URL and the two forms. No request is sent. One table serves both grant
// kinds, because a missing token is worded differently for a code exchange and for a refresh. A
// further test takes a body that is not JSON at all, and the last compares whole forms, so field
// order counts there too.
TEST(TokenReply, ReadsTokensOrTheFailureText) {
    struct Case {
        const char* name;
        TokenGrantKind kind;
        const char* body;
        const char* error;  // nullptr: succeeds
        const char* refresh_token;
    } cases[] = {
        {"all three", TokenGrantKind::AuthorizationCode,
         R"({"access_token":"A","id_token":"I","refresh_token":"R","expires_in":3600})", nullptr, "R"},
        {"no refresh token", TokenGrantKind::RefreshToken, R"({"access_token":"A","id_token":"I"})", nullptr, nullptr},
        {"refresh token not a string", TokenGrantKind::RefreshToken,
         R"({"access_token":"A","id_token":"I","refresh_token":5})", nullptr, nullptr},
        {"refusal with description", TokenGrantKind::AuthorizationCode,
         R"({"error":"invalid_grant","error_description":"grant request is invalid"})", "grant request is invalid",
         nullptr},
        {"refusal without description", TokenGrantKind::RefreshToken, R"({"error":"invalid_grant"})", "invalid_grant",
         nullptr},
        {"description not a string", TokenGrantKind::RefreshToken, R"({"error":"e","error_description":1})", "e",
         nullptr},
        {"error that is no string is no refusal", TokenGrantKind::AuthorizationCode,
         R"({"error":1,"access_token":"A","id_token":"I"})", nullptr, nullptr},
        {"code grant without access token", TokenGrantKind::AuthorizationCode, R"({"id_token":"I"})",
         "No access_token in response", nullptr},
        {"code grant without ID token", TokenGrantKind::AuthorizationCode, R"({"access_token":"A"})",
         "No id_token in response", nullptr},
        {"refresh without access token", TokenGrantKind::RefreshToken, R"({"id_token":"I"})",
         "No access_token in refresh response", nullptr},
        {"refresh without ID token", TokenGrantKind::RefreshToken, R"({"access_token":"A","refresh_token":"R"})",
         "No id_token in refresh response", nullptr},
        {"a JSON array", TokenGrantKind::RefreshToken, R"([1,2])", "No access_token in refresh response", nullptr},
    };
    for (const auto& row : cases) {
        // A refusal is recognised only by an error that is a string, so {"error":1} with both
        // tokens succeeds. The access token is looked for before the ID token: an array such as
        // [1,2] has neither and is reported as lacking the access token.
        auto reply = parse_token_reply(row.body, row.kind);
        // Rows with an expected error end here, since a failed reply has no tokens to read.
        if (row.error) {
            ASSERT_FALSE(reply.has_value()) << row.name;
            EXPECT_EQ(reply.error().message, row.error) << row.name;
            continue;
        }
        ASSERT_TRUE(reply.has_value()) << row.name << ": " << reply.error().message;
        EXPECT_EQ(reply->access_token, "A") << row.name;
        EXPECT_EQ(reply->id_token, "I") << row.name;
        // A refresh token of the wrong type, such as the number 5, counts as absent and does not
        // fail the reply.
        EXPECT_EQ(reply->refresh_token.has_value(), row.refresh_token != nullptr) << row.name;
        if (row.refresh_token) EXPECT_EQ(*reply->refresh_token, row.refresh_token) << row.name;
    }
}

TEST(TokenReply, ABodyThatIsNoJsonFailsAsADecodingError) {
    auto reply = parse_token_reply("<html>Bad Gateway</html>", TokenGrantKind::AuthorizationCode);
    ASSERT_FALSE(reply.has_value());
    // Only the start of the message is fixed, which leaves the details after it free to vary.
    EXPECT_TRUE(reply.error().message.starts_with("error decoding response body: ")) << reply.error().message;
}

TEST(TokenForms, NameTheirFieldsInOrderWithEncodedValues) {
    Settings settings;
    settings.identity_provider_domain = "login.example.test";
    settings.oauth_client_id = "client1";
    EXPECT_EQ(token_url(settings), "https://login.example.test/oauth/token");
    // In a form a bare plus reads as a space, so an unescaped c+d/e would reach the provider as "c
    // d/e" and no longer be the code it issued.
    EXPECT_EQ(code_exchange_form(settings, "c+d/e", "verifier_-"),
              "grant_type=authorization_code&client_id=client1&code_verifier=verifier_-&code=c%2Bd%2Fe"
              "&redirect_uri=http%3A%2F%2Flocalhost%3A9742%2Fcallback");
    // The equals signs are escaped too, giving r%2Ft%3D%3D, so the value cannot be confused with
    // the form's own separators.
    EXPECT_EQ(refresh_form(settings, "r/t=="), "grant_type=refresh_token&client_id=client1&refresh_token=r%2Ft%3D%3D");
}

}  // namespace
}  // namespace pelmora::auth
