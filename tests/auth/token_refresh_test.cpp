// auth_try_refresh against a scripted token endpoint over TLS.
#include <gtest/gtest.h>

#include <thread>

#include "commands/session_commands.hpp"
#include "fake_token_endpoint.hpp"
#include "recording_app.hpp"
#include "support/core_fixture.hpp"

namespace pelmora {
namespace {

using testing::make_id_token;

// Runs auth_try_refresh against a local endpoint and compares the form it sent, the secrets left
// in the recorder and the session in memory. SetUp points the app at the endpoint's domain and CA
// file and gives it the recorder as its store. A typical test seeds a refresh token, scripts a
// reply, refreshes and then looks at those places. The last two tests hook into the endpoint with
// before_reply, to act while a request is still under way.
class TokenRefresh : public ::testing::Test {
protected:
    // The app shares recorder_ with the test, so a test can still seed or inspect the stored
    // secrets after the app has been made.
    void SetUp() override { app_ = testing::make_recording_app(recorder_, endpoint_.domain(), endpoint_.ca_file()); }

    // Returns a copy, so the lock is gone by the time the caller looks at it and a following
    // refresh can take it. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    auth::AuthState session_copy() {
        auto session = auth_.state.lock();
        EXPECT_TRUE(session.has_value());
        return **session;
    }

    testing::FakeTokenEndpoint endpoint_;
    std::shared_ptr<testing::Recorder> recorder_ = std::make_shared<testing::Recorder>();
    AppHandle app_;
    auth::AuthStateWrapper auth_;
};

TEST_F(TokenRefresh, NoStoredTokenSendsNoRequest) {
    auto refreshed = auth_try_refresh(app_, auth_);
    ASSERT_FALSE(refreshed.has_value());
    EXPECT_EQ(refreshed.error().message, "No refresh token stored");
    EXPECT_TRUE(endpoint_.bodies().empty());
}

TEST_F(TokenRefresh, ASecretStoreFailureIsTheFailure) {
    recorder_->refresh_token.fail_load = "Couldn't access platform secure storage: no bus";
    auto refreshed = auth_try_refresh(app_, auth_);
    ASSERT_FALSE(refreshed.has_value());
    // The store's own text has to come through: reporting a missing token instead would make an
    // unreachable store look like a signed-out user.
    EXPECT_EQ(refreshed.error().message, "Couldn't access platform secure storage: no bus");
    EXPECT_TRUE(endpoint_.bodies().empty());
}

TEST_F(TokenRefresh, StoresARotatedTokenAndRepliesOnlyTheSessionTokens) {
    recorder_->refresh_token.secret = "refresh-old";
    {
        auto session = auth_.state.lock();
        ASSERT_TRUE(session.has_value());
        (*session)->pkce_verifier = "sign-in-in-progress";
        (*session)->csrf_state = "its-state";
    }
    std::string id_token = make_id_token("writer-3");
    endpoint_.reply_with(200, R"({"access_token":"access-2","id_token":")" + id_token +
                                  R"(","refresh_token":"refresh-new"})");

    auto refreshed = auth_try_refresh(app_, auth_);
    ASSERT_TRUE(refreshed.has_value()) << refreshed.error().message;
    EXPECT_EQ(refreshed->access_token, "access-2");
    EXPECT_EQ(refreshed->id_token, id_token);
    EXPECT_EQ(endpoint_.bodies(),
              std::vector<std::string>{
                  "grant_type=refresh_token&client_id=TestClient0123456789abcdefghijkl&refresh_token=refresh-old"});
    EXPECT_EQ(recorder_->secret(), "refresh-new");
    // The saved pair leaves out the refresh token, which has an entry of its own in the store.
    EXPECT_EQ(recorder_->session_pair(), R"({"access_token":"access-2","id_token":")" + id_token + R"("})");
    auth::AuthState state = session_copy();
    EXPECT_EQ(state.refresh_token, "refresh-new");
    EXPECT_EQ(state.user_sub, "writer-3");
    // A refresh may run while a browser sign-in waits for its callback. That sign-in still needs
    // its verifier and state, so only the tokens and the user may change.
    EXPECT_EQ(state.pkce_verifier, "sign-in-in-progress");
    EXPECT_EQ(state.csrf_state, "its-state");
}

TEST_F(TokenRefresh, WithoutRotationTheStoredTokenStaysAndIsUsedAgain) {
    recorder_->refresh_token.secret = "refresh-kept";
    endpoint_.reply_with(200, R"({"access_token":"a","id_token":")" + make_id_token("w") + R"("})");
    ASSERT_TRUE(auth_try_refresh(app_, auth_).has_value());
    EXPECT_EQ(recorder_->secret(), "refresh-kept");
    // Counting the saves shows that the old token was not written back, which comparing its value
    // could not reveal.
    EXPECT_EQ(recorder_->refresh_token.saves, 0);
    EXPECT_EQ(recorder_->token_pair.saves, 1);
    // The session gets no refresh token when none was rotated, so the second request below has to
    // take refresh-kept from the store.
    EXPECT_FALSE(session_copy().refresh_token);
    ASSERT_TRUE(auth_try_refresh(app_, auth_).has_value());
    auto forms = endpoint_.forms();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[1]["refresh_token"], "refresh-kept");
}

TEST_F(TokenRefresh, AnUnreadableSubjectStillRefreshesButSignsNobodyIn) {
    recorder_->refresh_token.secret = "r";
    endpoint_.reply_with(200, R"({"access_token":"a","id_token":"no-dots"})");
    // An ID token without dots has no payload to read a subject from. The call still succeeds and
    // the access token is kept, but user_sub stays empty.
    ASSERT_TRUE(auth_try_refresh(app_, auth_).has_value());
    EXPECT_FALSE(session_copy().user_sub);
    EXPECT_EQ(session_copy().access_token, "a");
}

TEST_F(TokenRefresh, FailuresChangeNeitherTheSessionNorTheStore) {
    struct Case {
        const char* name;
        int status;
        const char* reply;
        const char* error;
    } cases[] = {
        {"refused with description", 400, R"({"error":"invalid_grant","error_description":"token revoked"})",
         "token revoked"},
        {"refused without description", 401, R"({"error":"invalid_client"})", "invalid_client"},
        {"no ID token", 200, R"({"access_token":"a","refresh_token":"rotated"})", "No id_token in refresh response"},
        {"no access token", 200, R"({"id_token":"i"})", "No access_token in refresh response"},
    };
    recorder_->refresh_token.secret = "refresh-stored";
    recorder_->token_pair.secret = R"({"access_token":"kept","id_token":"kept-id"})";
    for (const auto& row : cases) {
        endpoint_.reply_with(row.status, row.reply);
        auto refreshed = auth_try_refresh(app_, auth_);
        ASSERT_FALSE(refreshed.has_value()) << row.name;
        EXPECT_EQ(refreshed.error().message, row.error) << row.name;
        // The row without an ID token does offer a new refresh token, "rotated". It must not be
        // stored, so a reply has to be accepted as a whole before anything is saved.
        EXPECT_EQ(recorder_->secret(), "refresh-stored") << row.name;
        EXPECT_EQ(recorder_->session_pair(), R"({"access_token":"kept","id_token":"kept-id"})") << row.name;
        EXPECT_FALSE(session_copy().access_token) << row.name;
    }
}

TEST_F(TokenRefresh, ASignOutDuringTheRequestIsFinal) {
    recorder_->refresh_token.secret = "refresh-old";
    endpoint_.reply_with(200, R"({"access_token":"a","id_token":")" + make_id_token("w") +
                                  R"(","refresh_token":"refresh-new"})");
    // The sign-out runs to its end while the refresh waits for its reply. A refresh must therefore
    // not hold, during the request, a lock that auth_logout needs, or the two would wait for each
    // other.
    endpoint_.before_reply([this] { ASSERT_TRUE(auth_logout(app_, auth_).has_value()); });
    auto refreshed = auth_try_refresh(app_, auth_);
    ASSERT_FALSE(refreshed.has_value());
    // The reply itself is good, but saving its tokens would sign the user in again, so the refresh
    // has to notice the sign-out afterwards and discard them.
    EXPECT_EQ(refreshed.error().message, "Signed out while the session was being refreshed");
    EXPECT_FALSE(recorder_->secret());
    EXPECT_FALSE(recorder_->session_pair());
    EXPECT_FALSE(session_copy().user_sub);
}

TEST_F(TokenRefresh, ConcurrentRefreshesRunOneAfterAnother) {
    // Each request rotates: the second refresh must send the token the first
    // one stored, and the store must end with the newest token.
    recorder_->refresh_token.secret = "refresh-0";
    std::mutex mutex;
    int issued = 0;
    // The hook scripts the reply for the next request, as the current one is already chosen when
    // it runs. During the first request issued becomes 1 and refresh-2 is prepared; during the
    // second it becomes 2 and refresh-3 is prepared.
    endpoint_.before_reply([&] {
        std::scoped_lock lock(mutex);
        ++issued;
        endpoint_.reply_with(200, R"({"access_token":"a","id_token":"i","refresh_token":"refresh-)" +
                                      std::to_string(issued + 1) + R"("})");
    });
    // Answers the first request, before the hook has prepared anything.
    endpoint_.reply_with(200, R"({"access_token":"a","id_token":"i","refresh_token":"refresh-1"})");
    std::vector<std::thread> callers;
    for (int caller = 0; caller < 3; ++caller) {
        // The threads may start in any order, so the checks below go by the order of the requests
        // and not by caller. Without one refresh waiting for another, two of them could load and
        // send refresh-0.
        callers.emplace_back([this] { EXPECT_TRUE(auth_try_refresh(app_, auth_).has_value()); });
    }
    for (auto& caller : callers) caller.join();
    auto forms = endpoint_.forms();
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[0]["refresh_token"], "refresh-0");
    EXPECT_EQ(forms[1]["refresh_token"], "refresh-1");
    EXPECT_EQ(forms[2]["refresh_token"], "refresh-2");
    EXPECT_EQ(recorder_->secret(), "refresh-3");
}

}  // namespace
}  // namespace pelmora
