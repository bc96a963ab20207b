// The synchronous session commands through the real dispatcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "auth/kept_sign_in.hpp"
#include "auth/token_reply_storage.hpp"
#include "commands/session_commands.hpp"
#include "recording_app.hpp"
#include "support/core_fixture.hpp"

namespace pelmora {
namespace {

using testing::call_command;
using testing::make_id_token;

// Checks what the session commands return and what they leave in the session, in the two kept
// secrets and in the sign-out record on disk. Each test starts a core whose secret store is the
// in-memory recorder, so it can plant secrets, order failures and count accesses. The later
// fixture follows a sign-out that the store refused: a record file remains, and whatever touches
// the store next has to clear the old items first. A table's rows share one core, so the loops set
// up again what a former row changed.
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
        // Locked in a block of its own so the guard is released before the commands below, which
        // lock the session too.
        auto session = core().auth.state.lock();
        ASSERT_TRUE(session.has_value());
        (*session)->refresh_token = "from-an-earlier-sign-in";
    }
    recorder_->refresh_token.secret = "stored";
    std::string id_token = make_id_token("writer-1");
    // The raw literals split inside the idToken quotes: the first ends with the opening quote, the
    // last starts with the closing one.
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
        // Restoring sets the two tokens but leaves the refresh token in the session as it was; the
        // stored secret is untouched too.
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
    // stored and load_failure are put into the recorder's token pair; ok and body are the reply
    // expected. An item that is missing, damaged or incomplete counts as no session and gives two
    // nulls, while a store that fails to load is an error carrying the store's text.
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
    // Kept during all rows, so a reply that gave away the refresh token would differ from the
    // expected body.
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
    // Starts from a signed-in writer, so the final check shows that restoring a bad token also
    // ends the former session rather than leaving it in place.
    testing::sign_in_as(core(), "writer-1");
    // A token without dots has no payload part to read a writer from. The command still replies
    // ok; the missing writer shows up at the next command that needs one.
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
        // A failure text makes the recorder refuse that removal and keep the item;
        // token_pair_removals tells whether logout went on to the second item after the first.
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
            // Replacing the items whole also sets their counters to 0, so the removal counts below
            // belong to this row alone.
            recorder_->refresh_token = {};
            recorder_->token_pair = {};
            recorder_->refresh_token.fail_remove = row.refresh_token_failure;
            recorder_->token_pair.fail_remove = row.token_pair_failure;
        }
        auto logged_out = call_command(core(), "auth_logout");
        EXPECT_EQ(logged_out.ok, row.ok);
        EXPECT_EQ(logged_out.body, row.body);
        // The recorder counts the attempt before it fails, so a refused removal gives 1 as well.
        EXPECT_EQ(recorder_->refresh_token.removals, 1);
        EXPECT_EQ(recorder_->token_pair.removals, row.token_pair_removals);
        // A removal refused stays on record for the next start.
        EXPECT_EQ(std::filesystem::exists(auth::signed_out_record(core().app)), !row.ok);
        // The session ends either way.
        auto session = core().auth.state.lock();
        ASSERT_TRUE(session.has_value());
        const auth::AuthState& state = **session;
        EXPECT_FALSE(state.access_token || state.id_token || state.refresh_token || state.pkce_verifier ||
                     state.csrf_state || state.user_sub);
    }
}

// The first writer signs out while the keyring refuses to give up their kept
// sign-in: whatever reaches for the store next removes it instead of using it.
class SignOutOnRecord : public SessionCommands {
protected:
    static constexpr const char* kRefused = "Couldn't access platform secure storage: the keyring is locked";
    const std::string kFirstPair = R"({"access_token":"first-access","id_token":"first.id.token"})";

    // The first writer, signed in with both items kept, signs out; the store refuses.
    void sign_out_refused() {
        // A failed assert here returns from this helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well. The helper sets up both items and the refusal
        // itself, which lets a loop call it again for the next row.
        testing::sign_in_as(core(), "writer-1");
        keep("first-refresh", kFirstPair);
        refuse_removal(true);
        ASSERT_FALSE(call_command(core(), "auth_logout").ok);
        ASSERT_TRUE(on_record());
    }
    // Writes both items under the recorder's mutex, which guards them; nullopt empties an item.
    void keep(std::optional<std::string> refresh_token, std::optional<std::string> pair) {
        std::scoped_lock lock(recorder_->mutex);
        recorder_->refresh_token.secret = std::move(refresh_token);
        recorder_->token_pair.secret = std::move(pair);
    }
    void refuse_removal(bool refused) {
        std::scoped_lock lock(recorder_->mutex);
        // Failing the refresh token's removal is enough: logout takes that item first and leaves
        // the pair alone once it is refused.
        recorder_->refresh_token.fail_remove = refused ? std::optional<std::string>(kRefused) : std::nullopt;
    }
    bool on_record() { return std::filesystem::exists(auth::signed_out_record(core().app)); }
    int pair_loads() {
        std::scoped_lock lock(recorder_->mutex);
        return recorder_->token_pair.loads;
    }
};

// Tries each command with a store that gives in and with one that still refuses. When it gives in,
// both old items and the record go, and the command answers as if nothing had been kept. When it
// refuses, the command passes on the refusal and all three stay for the next attempt.
TEST_F(SignOutOnRecord, TheNextStartRemovesTheKeptSignInInsteadOfAdoptingIt) {
    struct Case {
        const char* command;
        bool store_refuses;
        bool ok;
        std::string body;
    } cases[] = {
        {"auth_read_stored_session", false, true, R"({"access_token":null,"id_token":null})"},
        // The refusal reads as a store out of reach: the interface then asks nothing more.
        {"auth_read_stored_session", true, false, kRefused},
        {"auth_try_refresh", false, false, "No refresh token stored"},
        {"auth_try_refresh", true, false, kRefused},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.command) + (row.store_refuses ? ", refused" : ", accepted"));
        ASSERT_NO_FATAL_FAILURE(sign_out_refused());
        refuse_removal(row.store_refuses);
        // Taken after the sign-out, so a difference is down to the command alone.
        const int loads_before = pair_loads();
        auto reply = call_command(core(), row.command);
        EXPECT_EQ(reply.ok, row.ok);
        EXPECT_EQ(reply.body, row.body);
        EXPECT_EQ(on_record(), row.store_refuses);
        EXPECT_EQ(recorder_->secret().has_value(), row.store_refuses);
        EXPECT_EQ(recorder_->session_pair().has_value(), row.store_refuses);
        // The first writer's pair is never read while the sign-out stands.
        if (row.store_refuses) EXPECT_EQ(pair_loads(), loads_before);
        EXPECT_EQ(call_command(core(), "get_manuscripts").body, "Not authenticated");
    }
}

// Saves a second writer's reply while the first one's sign-out is still on record. The old items
// go first: in the second row the reply has no refresh token, so the stored one must end up empty,
// not "first-refresh". When the removal is refused, nothing of the new reply is stored.
TEST_F(SignOutOnRecord, ALaterSignInKeepsOnlyItsOwnSecrets) {
    const std::string second_pair = R"({"access_token":"second-access","id_token":"second.id.token"})";
    struct Case {
        const char* name;
        std::optional<std::string> refresh_token;  // what the second sign-in's reply carries
        bool store_refuses;
        std::optional<std::string> kept_refresh_token;
        std::optional<std::string> kept_pair;
    } cases[] = {
        {"with a refresh token", "second-refresh", false, "second-refresh", second_pair},
        // The first writer's refresh token must not outlive the record beside the second one's pair.
        {"without a refresh token", std::nullopt, false, std::nullopt, second_pair},
        // Refused, the second writer is signed in for this run only, and the record stays.
        {"refused", "second-refresh", true, "first-refresh", kFirstPair},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(sign_out_refused());
        refuse_removal(row.store_refuses);
        auth::TokenReply reply{"second-access", "second.id.token", row.refresh_token};
        {
            // save_reply_secrets is called directly here, so the test takes secret_mutex itself;
            // the block releases it before auth_read_stored_session runs.
            std::scoped_lock secret_lock(core().auth.secret_mutex);
            auth::save_reply_secrets(core().app, reply, "{}\n");
        }
        EXPECT_EQ(recorder_->secret(), row.kept_refresh_token);
        EXPECT_EQ(recorder_->session_pair(), row.kept_pair);
        EXPECT_EQ(on_record(), row.store_refuses);
        // Once the record is gone with the first writer's items, the second writer's pair is adopted.
        if (!row.store_refuses) EXPECT_EQ(call_command(core(), "auth_read_stored_session").body, second_pair);
    }
}

TEST_F(SessionCommands, APoisonedSessionLockLeavesTheSecretInPlace) {
    recorder_->refresh_token.secret = "stored";
    try {
        // The guard is destroyed while the exception unwinds, which marks the lock as poisoned;
        // commands after that get an error in place of the session.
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
    // The zero shows that logout gave up before asking the store, not that the store refused.
    EXPECT_EQ(recorder_->refresh_token.removals, 0);
}

}  // namespace
}  // namespace pelmora
