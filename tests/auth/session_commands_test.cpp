// The synchronous session commands through the real dispatcher.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "commands/session_commands.hpp"
#include "recording_app.hpp"
#include "support/core_fixture.hpp"

namespace pelmora {
namespace {

using testing::call_command;
using testing::make_id_token;

class SessionCommands : public ::testing::Test {
protected:
    void SetUp() override {
        started_ = testing::start_core([this](AppHandle& app) { testing::attach_recorder(app, recorder_); });
    }
    CoreState& core() { return *started_->core; }

    std::shared_ptr<testing::Recorder> recorder_ = std::make_shared<testing::Recorder>();
    std::unique_ptr<testing::StartedCore> started_;
};

TEST_F(SessionCommands, RestoreThenLogout) {
    EXPECT_EQ(call_command(core(), "get_auth_state").body, R"({"access_token":null,"id_token":null})");
    EXPECT_EQ(call_command(core(), "get_manuscripts").body, "Not authenticated");

    {
        auto session = core().auth.state.lock();
        ASSERT_TRUE(session.has_value());
        (*session)->refresh_token = "from-an-earlier-sign-in";
    }
    recorder_->refresh_token.secret = "stored";
    std::string id_token = make_id_token("writer-1");
    auto restored = call_command(core(), "auth_restore_session",
                                 R"({"accessToken":"acc","idToken":")" + id_token + R"("})");
    ASSERT_TRUE(restored.ok) << restored.body;
    EXPECT_EQ(restored.body, "null");
    EXPECT_EQ(call_command(core(), "get_auth_state").body,
              R"({"access_token":"acc","id_token":")" + id_token + R"("})");
    EXPECT_EQ(call_command(core(), "get_manuscripts").body, "[]");
    {
        auto session = core().auth.state.lock();
        ASSERT_TRUE(session.has_value());
        EXPECT_EQ((*session)->refresh_token, "from-an-earlier-sign-in");
    }
    EXPECT_EQ(recorder_->secret(), "stored");

    recorder_->token_pair.secret = R"({"access_token":"acc","id_token":"id"})";
    auto logged_out = call_command(core(), "auth_logout");
    ASSERT_TRUE(logged_out.ok);
    EXPECT_EQ(logged_out.body, "null");
    EXPECT_FALSE(recorder_->secret());
    EXPECT_FALSE(recorder_->session_pair());
    EXPECT_EQ(call_command(core(), "get_auth_state").body, R"({"access_token":null,"id_token":null})");
    EXPECT_EQ(call_command(core(), "get_manuscripts").body, "Not authenticated");
}

TEST_F(SessionCommands, ReadingTheStoredSessionGivesThePairAndNothingElse) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::string> load_failure;
        bool ok;
        std::string body;
    } cases[] = {
        {"a kept pair", R"({"access_token":"acc","id_token":"id.token.sig"})", std::nullopt, true,
         R"({"access_token":"acc","id_token":"id.token.sig"})"},
        {"nothing kept", std::nullopt, std::nullopt, true, R"({"access_token":null,"id_token":null})"},
        {"a damaged item", "not json", std::nullopt, true, R"({"access_token":null,"id_token":null})"},
        {"an item without the ID token", R"({"access_token":"acc"})", std::nullopt, true,
         R"({"access_token":null,"id_token":null})"},
        {"a store that cannot be read", std::nullopt, "Couldn't access platform secure storage: locked", false,
         "Couldn't access platform secure storage: locked"},
    };
    recorder_->refresh_token.secret = "refresh-token";
    for (const auto& row : cases) {
        recorder_->token_pair.secret = row.stored;
        recorder_->token_pair.fail_load = row.load_failure;
        auto reply = call_command(core(), "auth_read_stored_session");
        EXPECT_EQ(reply.ok, row.ok) << row.name;
        EXPECT_EQ(reply.body, row.body) << row.name;
    }
    // Reading signs nobody in: only auth_restore_session does.
    EXPECT_EQ(call_command(core(), "get_manuscripts").body, "Not authenticated");
}

TEST_F(SessionCommands, AnUnreadableIdTokenSignsNobodyIn) {
    testing::sign_in_as(core(), "writer-1");
    auto restored = call_command(core(), "auth_restore_session", R"({"accessToken":"a","idToken":"no-dots"})");
    ASSERT_TRUE(restored.ok);
    EXPECT_EQ(call_command(core(), "get_manuscripts").body, "Not authenticated");
}

TEST_F(SessionCommands, LogoutEndsTheSessionAndReportsASecretThatStays) {
    const char* no_bus = "Couldn't access platform secure storage: no bus";
    const char* locked = "Platform secure storage failure: locked";
    const std::string kept = "Signed out, but the saved sign-in could not be removed from the system keyring: ";
    struct Case {
        const char* name;
        std::optional<std::string> refresh_token_failure;
        std::optional<std::string> token_pair_failure;
        bool ok;
        std::string body;
        int token_pair_removals;
    } cases[] = {
        {"both items removed", std::nullopt, std::nullopt, true, "null", 1},
        // Asking the store again would mean a second unlock prompt.
        {"the refresh token stays, the pair is not asked for", no_bus, std::nullopt, false, kept + no_bus, 0},
        {"the token pair stays", std::nullopt, locked, false, kept + locked, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        testing::sign_in_as(core(), "writer-1");
        {
            std::scoped_lock lock(recorder_->mutex);
            recorder_->refresh_token = {};
            recorder_->token_pair = {};
            recorder_->refresh_token.fail_remove = row.refresh_token_failure;
            recorder_->token_pair.fail_remove = row.token_pair_failure;
        }
        auto logged_out = call_command(core(), "auth_logout");
        EXPECT_EQ(logged_out.ok, row.ok);
        EXPECT_EQ(logged_out.body, row.body);
        EXPECT_EQ(recorder_->refresh_token.removals, 1);
        EXPECT_EQ(recorder_->token_pair.removals, row.token_pair_removals);
        // The session ends either way.
        auto session = core().auth.state.lock();
        ASSERT_TRUE(session.has_value());
        const auth::AuthState& state = **session;
        EXPECT_FALSE(state.access_token || state.id_token || state.refresh_token || state.pkce_verifier ||
                     state.csrf_state || state.user_sub);
    }
}

TEST_F(SessionCommands, APoisonedSessionLockLeavesTheSecretInPlace) {
    recorder_->refresh_token.secret = "stored";
    try {
        auto session = core().auth.state.lock();
        throw std::runtime_error("a task failed while holding the session");
    } catch (const std::runtime_error&) {
    }
    for (const char* command : {"auth_logout", "get_auth_state", "auth_try_refresh"}) {
        auto reply = call_command(core(), command);
        EXPECT_FALSE(reply.ok) << command;
        EXPECT_EQ(reply.body, "poisoned lock: another task failed inside") << command;
    }
    EXPECT_EQ(recorder_->secret(), "stored");
    EXPECT_EQ(recorder_->refresh_token.removals, 0);
}

}  // namespace
}  // namespace pelmora
