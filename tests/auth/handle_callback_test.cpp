// Completing a sign-in from its callback URL against a scripted token
// endpoint over TLS.
#include "auth/sign_in.hpp"

#include <gtest/gtest.h>

#include "auth/id_token.hpp"
#include "commands/session_commands.hpp"
#include "fake_token_endpoint.hpp"
#include "recording_app.hpp"
#include "support/core_fixture.hpp"

namespace pelmora::auth {
namespace {

using testing::FakeTokenEndpoint;
using testing::make_id_token;
using testing::Recorder;

// Each test starts in the middle of a sign-in: the verifier and the state are stored as if the
// browser had just been sent off, and the callback URL is what comes next.
class HandleCallback : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = testing::make_recording_app(recorder_, endpoint_.domain(), endpoint_.ca_file());
        // The lock is held until SetUp returns. It has to be free again before a test calls
        // handle_callback, which works on the same session.
        auto session = auth_.state.lock();
        ASSERT_TRUE(session.has_value());
        (*session)->pkce_verifier = "the-verifier";
        (*session)->csrf_state = "the-state";
    }

    // Copies the session under the lock, so the checks that follow run without holding it.
    AuthState session_copy() {
        auto session = auth_.state.lock();
        EXPECT_TRUE(session.has_value());
        return **session;
    }

    // A failed callback must leave the verifier and the state in place, so that the genuine one
    // can still complete the sign-in. Nothing may have reached the session, the secret store or
    // the interface.
    void expect_sign_in_untouched() {
        AuthState state = session_copy();
        EXPECT_EQ(state.pkce_verifier, "the-verifier");
        EXPECT_EQ(state.csrf_state, "the-state");
        EXPECT_FALSE(state.access_token);
        EXPECT_FALSE(state.user_sub);
        EXPECT_FALSE(recorder_->secret());
        EXPECT_FALSE(recorder_->session_pair());
        EXPECT_TRUE(recorder_->events_now().empty());
    }

    // Declared before the app, which is given this endpoint's address and certificate in SetUp.
    FakeTokenEndpoint endpoint_;
    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
    AppHandle app_;
    AuthStateWrapper auth_;
};

TEST_F(HandleCallback, ExchangesTheCodeAndSignsIn) {
    std::string id_token = make_id_token("writer-7");
    endpoint_.reply_with(200, R"({"access_token":"access-1","id_token":")" + id_token +
                                  R"(","refresh_token":"refresh-1","token_type":"Bearer"})");

    // The code is decoded and then encoded again: `a+b%2Bc` means "a b+c", since a plus stands for
    // a blank and %2B for a plus. It goes out in the form as `a%20b%2Bc`.
    auto done = handle_callback(app_, auth_, "http://localhost:9742/callback?code=a+b%2Bc&state=the-state");
    ASSERT_TRUE(done.has_value()) << done.error().message;

    ASSERT_EQ(endpoint_.bodies().size(), 1u);
    // Compared as raw text, so both the order of the fields and their escaping are fixed. The
    // redirect address is part of the form as well.
    EXPECT_EQ(endpoint_.bodies()[0],
              "grant_type=authorization_code&client_id=TestClient0123456789abcdefghijkl&code_verifier=the-verifier"
              "&code=a%20b%2Bc&redirect_uri=http%3A%2F%2Flocalhost%3A9742%2Fcallback");
    AuthState state = session_copy();
    EXPECT_EQ(state.access_token, "access-1");
    EXPECT_EQ(state.id_token, id_token);
    EXPECT_EQ(state.refresh_token, "refresh-1");
    EXPECT_EQ(state.user_sub, "writer-7");
    // The verifier and the state serve one sign-in only, so success clears them, and the same
    // callback cannot be completed twice.
    EXPECT_FALSE(state.pkce_verifier);
    EXPECT_FALSE(state.csrf_state);
    EXPECT_EQ(recorder_->secret(), "refresh-1");
    // Kept for a restart without the network; the refresh token is not in it.
    EXPECT_EQ(recorder_->session_pair(), R"({"access_token":"access-1","id_token":")" + id_token + R"("})");
    auto events = recorder_->events_now();
    // One event tells the interface about the sign-in. It carries the access and ID tokens but not
    // the refresh token.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "auth-complete");
    EXPECT_EQ(events[0].payload_json, R"({"access_token":"access-1","id_token":")" + id_token + R"("})");
    EXPECT_EQ(recorder_->focus_count, 1);
}

TEST_F(HandleCallback, WithoutARefreshTokenLeavesTheSecretStoreAlone) {
    // Stands for a token kept from an earlier sign-in, which a reply without a new one must
    // neither erase nor replace.
    recorder_->refresh_token.secret = "older-refresh";
    endpoint_.reply_with(200, R"({"access_token":"a","id_token":")" + make_id_token("w") + R"("})");
    ASSERT_TRUE(handle_callback(app_, auth_, "/callback?code=c&state=the-state").has_value());
    EXPECT_EQ(recorder_->secret(), "older-refresh");
    // The count shows that the store was not written at all; an unchanged value alone could also
    // come from saving the old token again.
    EXPECT_EQ(recorder_->refresh_token.saves, 0);
    EXPECT_FALSE(session_copy().refresh_token);
    // The pair of access and ID token is still saved, as it does not depend on a refresh token.
    EXPECT_EQ(recorder_->token_pair.saves, 1);
}

// A refused write (a locked keyring whose prompt was dismissed) is the only
// one: asking again would prompt again. The writer is signed in all the same.
TEST_F(HandleCallback, ARefusedSecretWriteIsNotFollowedByAnotherAndStillSignsIn) {
    const char* locked = "Couldn't access platform secure storage: locked";
    struct Case {
        const char* name;
        bool refresh_refused;
        bool pair_refused;
        int refresh_saves;
        int pair_saves;
        std::string diagnostics;
    };
    // `saves` counts successful writes only, so a refused one leaves it at 0. In the first row the
    // pair's store would accept a write, so its 0 proves that none was tried. In the second row
    // the refresh token is saved first, and only then is the pair refused.
    const Case cases[] = {
        {"the refresh token refused: the pair is not tried", true, false, 0, 0,
         "Failed to save refresh token to keychain: Couldn't access platform secure storage: locked\n"},
        {"the refresh token kept, the pair refused", false, true, 1, 0,
         "Failed to save the session tokens to the keychain: Couldn't access platform secure storage: locked\n"},
    };
    for (const Case& c : cases) {
        // A new recorder and app for each row start the counters and events from nothing. The
        // session and the endpoint are carried over from the row before.
        recorder_ = std::make_shared<Recorder>();
        app_ = testing::make_recording_app(recorder_, endpoint_.domain(), endpoint_.ca_file());
        if (c.refresh_refused) recorder_->refresh_token.fail_save = locked;
        if (c.pair_refused) recorder_->token_pair.fail_save = locked;
        endpoint_.reply_with(200, R"({"access_token":"a","id_token":")" + make_id_token("w") + R"(","refresh_token":"r"})");
        {
            // The sign-in completed by the previous row cleared both values, so they are stored
            // again. The inner block releases the lock before handle_callback needs it.
            auto session = auth_.state.lock();
            ASSERT_TRUE(session.has_value());
            (*session)->pkce_verifier = "the-verifier";
            (*session)->csrf_state = "the-state";
        }
        ::testing::internal::CaptureStderr();
        auto done = handle_callback(app_, auth_, "/callback?code=c&state=the-state");
        std::string diagnostics = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(done.has_value()) << c.name;
        // Matched in full, so a second diagnostic line, from another attempt at writing, would
        // fail as well.
        EXPECT_EQ(diagnostics, c.diagnostics) << c.name;
        EXPECT_EQ(recorder_->refresh_token.saves, c.refresh_saves) << c.name;
        EXPECT_EQ(recorder_->token_pair.saves, c.pair_saves) << c.name;
        // The refused write is reported only as a diagnostic; the session holds the user and the
        // interface is still told.
        EXPECT_EQ(session_copy().user_sub, "w") << c.name;
        auto events = recorder_->events_now();
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].name, "auth-complete") << c.name;
    }
}

TEST_F(HandleCallback, FailuresChangeNothing) {
    // `token_requests` separates callbacks turned down before the provider is contacted (0) from
    // those whose exchange fails (1). The state "the-stat" shows that the whole value is compared,
    // not a prefix. When the provider refuses, its description is preferred, and the bare error
    // code is used only without one.
    struct Case {
        const char* name;
        int status;
        std::string reply;
        std::string url;
        std::string error;
        size_t token_requests;
    } cases[] = {
        {"state mismatch never reaches the provider", 200, "{}", "/callback?code=c&state=other-state",
         "CSRF state mismatch — possible CSRF attack", 0},
        {"state that only starts alike", 200, "{}", "/callback?code=c&state=the-stat",
         "CSRF state mismatch — possible CSRF attack", 0},
        {"provider error in the URL", 200, "{}", "pelmora://callback?error=access_denied&error_description=No",
         "Auth0 error: access_denied — No", 0},
        {"no query", 200, "{}", "pelmora://callback", "No query string in callback URL", 0},
        {"refused with description", 403, R"({"error":"invalid_grant","error_description":"code expired"})",
         "/callback?code=c&state=the-state", "code expired", 1},
        {"refused without description", 400, R"({"error":"invalid_grant"})", "/callback?code=c&state=the-state",
         "invalid_grant", 1},
        {"reply without ID token", 200, R"({"access_token":"a"})", "/callback?code=c&state=the-state",
         "No id_token in response", 1},
    };
    // The endpoint keeps the bodies of all rows, so each row is judged by the increase. After the
    // last of the three rows that reach the provider the total is 3.
    size_t requests_before = 0;
    for (const auto& row : cases) {
        endpoint_.reply_with(row.status, row.reply);
        auto done = handle_callback(app_, auth_, row.url);
        ASSERT_FALSE(done.has_value()) << row.name;
        EXPECT_EQ(done.error().message, row.error) << row.name;
        EXPECT_EQ(endpoint_.bodies().size() - requests_before, row.token_requests) << row.name;
        requests_before = endpoint_.bodies().size();
        // The rows also depend on this: the verifier and the state are stored once in SetUp, and
        // each row needs them intact after the failure before it.
        expect_sign_in_untouched();
    }
}

TEST_F(HandleCallback, NoSignInInProgressFailsWithoutARequest) {
    {
        // Only the verifier is removed. The state still matches the URL, so the missing verifier
        // is what ends the attempt, and it does so before any request.
        auto session = auth_.state.lock();
        ASSERT_TRUE(session.has_value());
        (*session)->pkce_verifier.reset();
    }
    auto done = handle_callback(app_, auth_, "pelmora://callback?code=c&state=the-state");
    ASSERT_FALSE(done.has_value());
    EXPECT_EQ(done.error().message, "No code verifier stored");
    EXPECT_TRUE(endpoint_.bodies().empty());
}

TEST_F(HandleCallback, ASignOutDuringTheExchangeIsFinal) {
    endpoint_.reply_with(200, R"({"access_token":"a","id_token":")" + make_id_token("w") + R"(","refresh_token":"r"})");
    // Signs out on the endpoint's thread, after the request was recorded and before its reply goes
    // out, while handle_callback is waiting. The reply that follows is a good one, so the session
    // has to be checked again after the exchange.
    endpoint_.before_reply([this] { ASSERT_TRUE(auth_logout(app_, auth_).has_value()); });
    auto done = handle_callback(app_, auth_, "/callback?code=c&state=the-state");
    ASSERT_FALSE(done.has_value());
    EXPECT_EQ(done.error().message, "Sign-in cancelled — signed out or restarted before it completed");
    AuthState state = session_copy();
    EXPECT_FALSE(state.access_token);
    EXPECT_FALSE(state.user_sub);
    // The reply carried the refresh token "r". Had it been saved, the sign-out would have been
    // undone at the store even with the session empty.
    EXPECT_FALSE(recorder_->secret());
    EXPECT_FALSE(recorder_->session_pair());
    EXPECT_TRUE(recorder_->events_now().empty());
}

TEST_F(HandleCallback, CompletionTaskReportsItsFailureAsAnEvent) {
    ::testing::internal::CaptureStderr();
    // The task reports a failure in two places instead of returning it: a line on standard error
    // and an "auth-error" event.
    complete_sign_in_task(app_, auth_, "pelmora://callback");
    std::string diagnostics = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(diagnostics, "Auth callback error: No query string in callback URL\n");
    auto events = recorder_->events_now();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "auth-error");
    // The payload is a JSON string, so the double quotes are part of it.
    EXPECT_EQ(events[0].payload_json, R"("No query string in callback URL")");
}

TEST_F(HandleCallback, AFailureTextThatIsNoUtf8StillReachesTheInterface) {
    // The provider's error value is percent-decoded byte for byte.
    ::testing::internal::CaptureStderr();
    // %FF decodes to the single byte 0xFF, which cannot occur in UTF-8, so the error text cannot
    // be put into JSON as it is.
    complete_sign_in_task(app_, auth_, "pelmora://callback?error=%FF&error_description=x");
    ::testing::internal::GetCapturedStderr();
    auto events = recorder_->events_now();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "auth-error");
    // The bad byte arrives as EF BF BD, the replacement character U+FFFD, and the rest of the text
    // is kept. E2 80 94 is the dash that belongs to the message itself.
    EXPECT_EQ(events[0].payload_json, "\"Auth0 error: \xEF\xBF\xBD \xE2\x80\x94 x\"");
}

}  // namespace
}  // namespace pelmora::auth
