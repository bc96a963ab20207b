// The request conventions as the credit commands show them: URL, query,
// bearer token, body, status judgement and the failure texts; plus the
// client's safety limits.
#include <string>

#include "service/credit_operations.hpp"
#include "service/name_verification.hpp"
#include "service_test_fixture.hpp"

namespace pelmora::testing {
namespace {

using namespace std::chrono_literals;

// Runs the balance and checkout commands with raw JSON arguments and checks both ends of the
// exchange: the request that reached the fake service and the text handed back to the caller. A
// test queues a ScriptedReply on a FakeRoute, issues the command, then compares the reply and,
// where it matters, the request log of service_. That log grows within a test, so queueing must
// come before the call and counting after it. The last two tests call the service functions
// directly, because they need an endpoint with smaller limits.
class CreditOperationsTest : public ServiceTest {};

// Nothing is scripted here, so the balance of 10 is the fake's own default reply.
TEST_F(CreditOperationsTest, BalanceRequestCarriesTheTokenAndTheFormEncodedEmail) {
    struct Case {
        const char* name;
        std::string args;
        std::string target;
        bool has_authorization;
        std::string authorization;
    };
    // In the encoded email the plus must become %2B, since a bare plus in a form-encoded query
    // means a space; the space itself becomes a plus and the @ becomes %40.
    const Case cases[] = {
        {"no token, no email: no header, no query", "{}", "/v1/users/me", false, ""},
        {"null token counts as none", R"({"accessToken":null})", "/v1/users/me", false, ""},
        {"a token is sent as Bearer", R"({"accessToken":"tok.en-1"})", "/v1/users/me", true, "Bearer tok.en-1"},
        // Sent as "Bearer " with its space; the server's parser drops trailing
        // white space from field values, as HTTP allows.
        {"an empty token still sends the header", R"({"accessToken":""})", "/v1/users/me", true, "Bearer"},
        {"email is form-encoded", R"({"email":"a+b c@d.e"})", "/v1/users/me?email=a%2Bb+c%40d.e", false, ""},
        {"an empty email still gives the query", R"({"email":""})", "/v1/users/me?email=", false, ""},
    };
    for (const auto& c : cases) {
        // The log is not cleared between cases, so the count taken here is what shows that each
        // case sends exactly one request.
        size_t before = service_.requests().size();
        auto reply = call("get_credit_balance", c.args);
        ASSERT_TRUE(reply.ok) << c.name << ": " << reply.body;
        EXPECT_EQ(reply.body, "10") << c.name;
        auto requests = service_.requests();
        // This has to stop the test on failure, because back() on an empty list would be
        // undefined.
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        const auto& sent = requests.back();
        EXPECT_EQ(sent.method, "GET") << c.name;
        EXPECT_EQ(sent.target, c.target) << c.name;
        // Presence is checked apart from the value: a missing header is expected to read as an
        // empty string, so comparing values alone could not tell it from a header sent empty.
        EXPECT_EQ(sent.has_header("Authorization"), c.has_authorization) << c.name;
        EXPECT_EQ(sent.header("Authorization"), c.authorization) << c.name;
        EXPECT_FALSE(sent.has_header("Content-Type")) << c.name;
    }
}

// The status is judged first, then the member. A success needs an object whose credit_balance is
// an integer within signed 64 bits, so 3.0 and "3" are refused just like a missing member, while
// any other status gives its number and the body as text.
TEST_F(CreditOperationsTest, BalanceRepliesAreJudgedByStatusAndMember) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool ok;
        std::string expected;  // the reply, or the exact error text
    };
    // The status line arrives before the body breaks off, so the error can still name 500; only
    // the text after the colon is lost.
    ScriptedReply cut = json_reply(500, "a refusal that never ends");
    cut.cut_body = true;
    // 9223372036854775807 is 2^63 - 1 and still fits; one more does not, and must give an error
    // rather than wrap to a negative balance. In the UTF-8 case each bad byte gets its own
    // replacement character (EF BF BD), so two bad bytes give two of them.
    const Case cases[] = {
        {"zero", json_reply(200, R"({"credit_balance":0})"), true, "0"},
        {"negative kept", json_reply(200, R"({"credit_balance":-2})"), true, "-2"},
        {"201 is a success", json_reply(201, R"({"credit_balance":4})"), true, "4"},
        {"largest signed 64-bit", json_reply(200, R"({"credit_balance":9223372036854775807})"), true,
         "9223372036854775807"},
        {"2^63 is too large", json_reply(200, R"({"credit_balance":9223372036854775808})"), false,
         "missing credit_balance in response"},
        {"fraction", json_reply(200, R"({"credit_balance":3.0})"), false, "missing credit_balance in response"},
        {"text", json_reply(200, R"({"credit_balance":"3"})"), false, "missing credit_balance in response"},
        {"null", json_reply(200, R"({"credit_balance":null})"), false, "missing credit_balance in response"},
        {"boolean", json_reply(200, R"({"credit_balance":true})"), false, "missing credit_balance in response"},
        {"missing", json_reply(200, R"({"credits":3})"), false, "missing credit_balance in response"},
        {"array reply", json_reply(200, R"([{"credit_balance":3}])"), false, "missing credit_balance in response"},
        {"bare number", json_reply(200, "3"), false, "missing credit_balance in response"},
        {"429 is an ordinary refusal here", json_reply(429, "slow down"), false, "backend error 429: slow down"},
        {"500 body kept exactly", json_reply(500, "oops"), false, "backend error 500: oops"},
        {"body not trimmed", json_reply(401, " denied\n"), false, "backend error 401:  denied\n"},
        {"invalid UTF-8 replaced", json_reply(502, "bad \xFF\xFE gateway"), false,
         "backend error 502: bad \xEF\xBF\xBD\xEF\xBF\xBD gateway"},
        {"a cut refusal body reads as empty", cut, false, "backend error 500: "},
    };
    for (const auto& c : cases) {
        service_.script(FakeRoute::UsersMe, {c.reply});
        auto reply = call("get_credit_balance", R"({"accessToken":"t"})");
        EXPECT_EQ(reply.ok, c.ok) << c.name << ": " << reply.body;
        EXPECT_EQ(reply.body, c.expected) << c.name;
    }
}

// All four replies have a success status, so the fault lies in the body. An empty 204 is not valid
// JSON, and a cut 200 is a decoding error, unlike the cut 500 above, which stays a status error.
// Only the prefix is compared, as the rest depends on the parser's description.
TEST_F(CreditOperationsTest, UndecodableSuccessBodiesGiveTheDecodingDescription) {
    ScriptedReply empty = json_reply(204, "");
    ScriptedReply cut = json_reply(200, R"({"credit_balance":12345678})");
    cut.cut_body = true;
    // The bracket text is well-formed JSON nested 100000 deep. It must come back as an ordinary
    // error, where a parser recursing without a depth limit could exhaust the stack.
    const ScriptedReply cases[] = {empty, json_reply(200, "not json"), cut,
                                   json_reply(200, std::string(100000, '[') + std::string(100000, ']'))};
    for (const auto& scripted : cases) {
        service_.script(FakeRoute::UsersMe, {scripted});
        auto reply = call("get_credit_balance", "{}");
        EXPECT_FALSE(reply.ok);
        EXPECT_TRUE(reply.body.starts_with("error decoding response body: ")) << reply.body;
    }
}

TEST_F(CreditOperationsTest, SendFailuresAreBackendUnreachable) {
    ScriptedReply dropped;
    dropped.drop_connection = true;
    service_.script(FakeRoute::UsersMe, {dropped});
    auto reply = call("get_credit_balance", "{}");
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.body.starts_with("backend unreachable: ")) << reply.body;

    // Changing the setting between two calls works only if the command takes the base URL when it
    // runs. It comes last because later calls in this test no longer reach service_.
    core().app.settings.analysis_service_base_url = unreachable_base_url();
    reply = call("create_checkout_session", R"({"packageId":"pack_1"})");
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.body.starts_with("backend unreachable: ")) << reply.body;
}

TEST_F(CreditOperationsTest, ATokenThatWouldAddHeadersIsRefusedBeforeAnyRequest) {
    // These are raw strings, so the backslash sequences reach the JSON parser as escapes and turn
    // into real control characters (CR LF, LF, NUL, DEL) only in the parsed token.
    for (const char* token : {R"(ok\r\nX-Injected: yes)", R"(ok\nX: y)", R"(tab\u0000null)", R"(del\u007f)"}) {
        auto reply = call("get_credit_balance", std::string(R"({"accessToken":")") + token + "\"}");
        EXPECT_FALSE(reply.ok) << token;
        EXPECT_EQ(reply.body, "backend unreachable: access token is not a valid header value") << token;
    }
    // The error shares its prefix with real send failures, so only the empty log proves that the
    // token was refused before anything was sent.
    EXPECT_TRUE(service_.requests().empty());
}

TEST_F(CreditOperationsTest, CheckoutSendsThePackageAndReturnsAnHttpsPage) {
    // The package id holds a space, a two-byte letter and an escaped quote, to show that it is
    // escaped again when the new body is built and that é stays plain UTF-8.
    auto reply = call("create_checkout_session", R"({"accessToken":"tok","packageId":"pack_3 é\"x"})");
    ASSERT_TRUE(reply.ok) << reply.body;
    // A command's reply is JSON text, so the quotes belong to the expected value.
    EXPECT_EQ(reply.body, R"("https://pay.example.test/checkout/session-1")");
    auto sent = service_.requests_to(FakeRoute::Checkout);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "/v1/credits/checkout");
    EXPECT_EQ(sent[0].body, R"({"package_id":"pack_3 é\"x"})");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer tok");
}

TEST_F(CreditOperationsTest, CheckoutRepliesAreJudged) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string error;
    };
    // The checks run in order: status, then a text member, then the scheme. An empty approval_url
    // is still a text, so it gets the https error and not the missing one. A 302 is not a success
    // and is reported like any refusal.
    const Case cases[] = {
        {"unknown package refused", json_reply(400, R"({"error":"unknown package"})"),
         R"(backend error 400: {"error":"unknown package"})"},
        {"sign-in refused", json_reply(401, ""), "backend error 401: "},
        {"missing member", json_reply(200, R"({"url":"https://x.test"})"), "missing approval_url in response"},
        {"not a text", json_reply(200, R"({"approval_url":7})"), "missing approval_url in response"},
        {"array reply", json_reply(200, R"(["https://x.test"])"), "missing approval_url in response"},
        {"plain http page refused", json_reply(200, R"({"approval_url":"http://pay.example.test/s"})"),
         "checkout page address is not https"},
        {"other scheme refused", json_reply(200, R"({"approval_url":"file:///etc/passwd"})"),
         "checkout page address is not https"},
        {"empty address refused", json_reply(200, R"({"approval_url":""})"), "checkout page address is not https"},
        {"redirects are not followed", json_reply(302, "moved"), "backend error 302: moved"},
    };
    for (const auto& c : cases) {
        service_.script(FakeRoute::Checkout, {c.reply});
        auto reply = call("create_checkout_session", R"({"packageId":"pack_1"})");
        EXPECT_FALSE(reply.ok) << c.name;
        EXPECT_EQ(reply.body, c.error) << c.name;
    }
}

// A second fake service plays the redirect's target. A 307 asks the client to repeat the same
// request at Location, so a client that followed it would show up in the log of elsewhere.
TEST_F(CreditOperationsTest, ARedirectNeverCarriesTheTokenToTheNamedHost) {
    FakeAnalysisService elsewhere;
    ScriptedReply redirect = json_reply(307, "");
    redirect.headers = {{"Location", elsewhere.base_url() + "/v1/users/me"}};
    service_.script(FakeRoute::UsersMe, {redirect});
    auto reply = call("get_credit_balance", R"({"accessToken":"secret"})");
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "backend error 307: ");
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(CreditOperationsTest, HttpsUrlsAreRecognised) {
    EXPECT_TRUE(service::is_https_url("https://pay.example.test/x"));
    EXPECT_TRUE(service::is_https_url("HTTPS://pay.example.test"));
    EXPECT_FALSE(service::is_https_url("https://"));
    EXPECT_FALSE(service::is_https_url("https:///path"));
    EXPECT_FALSE(service::is_https_url("javascript:alert(1)"));
}

// The limits that the command path uses at their default values, shown here
// with small ones.
TEST_F(CreditOperationsTest, RepliesLargerThanTheCapAreNotRead) {
    service::ServiceEndpoint endpoint;
    endpoint.base_url = service_.base_url();
    endpoint.max_reply_bytes = 1024;
    // The balance is valid and comes first; the 4096 bytes of padding alone push the reply past
    // 1024. Without the cap this would succeed with 1.
    service_.script(FakeRoute::UsersMe, {json_reply(200, R"({"credit_balance":1,"pad":")" + std::string(4096, 'x') +
                                                             "\"}")});
    auto balance = service::fetch_credit_balance(endpoint, std::nullopt, std::nullopt);
    ASSERT_FALSE(balance.has_value());
    EXPECT_EQ(balance.error().message, "error decoding response body: reply body larger than 1024 bytes");

    service_.script(FakeRoute::UsersMe, {json_reply(500, std::string(4096, 'x'))});
    // For a refusal the cap costs only the text: the status is still reported, with an empty body.
    // The unqualified call is found through the namespace of endpoint's type.
    balance = fetch_credit_balance(endpoint, std::nullopt, std::nullopt);
    ASSERT_FALSE(balance.has_value());
    EXPECT_EQ(balance.error().message, "backend error 500: ");
}

// Verification and feedback have no overall time limit, only the stall
// limits (shared by both through the client); shown with a short window.
TEST_F(CreditOperationsTest, AStalledVerificationIsAbandoned) {
    service::ServiceEndpoint endpoint;
    endpoint.base_url = service_.base_url();
    // The test lasts about as long as this window, since the held reply never makes progress.
    endpoint.stall_limits.low_speed_window = std::chrono::seconds(1);
    ScriptedReply stalled = json_reply(200, R"({"results":{}})");
    stalled.hold = true;
    service_.script(FakeRoute::NamesVerify, {stalled});

    // This returns while the reply is still held, so the error can only come from the client
    // giving up.
    auto verdicts = verify_names(endpoint, std::nullopt, "en", {service::NameCandidate{"Mara", {}}});
    ASSERT_FALSE(verdicts.has_value());
    EXPECT_TRUE(verdicts.error().message.starts_with("backend unreachable: ")) << verdicts.error().message;
    // Released only after the checks; any earlier, the reply could arrive and the call succeed.
    service_.release_held();
}

}  // namespace
}  // namespace pelmora::testing
