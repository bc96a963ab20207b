// The dispatcher: exact names, argument reading with its rejection texts, and
// where each mode runs.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "app/dispatcher.hpp"
#include "support/core_fixture.hpp"

namespace pelmora {
namespace {

using testing::call_command;
using testing::sign_in_as;
using testing::start_core;

// A name counts only when it matches in full; no case folding, trimming or conversion between
// naming styles comes first. The reply quotes the name as it was sent, so "get_manuscripts " with
// its trailing blank gives "Command get_manuscripts  not found" with two spaces.
TEST(Dispatcher, OnlyExactNamesSelectACommand) {
    auto started = start_core();
    const char* refused[] = {"Get_Manuscripts", "get_manuscripts ", "getManuscripts", "nope", ""};
    for (const char* name : refused) {
        auto reply = call_command(*started->core, name);
        EXPECT_FALSE(reply.ok) << name;
        EXPECT_EQ(reply.body, std::string("Command ") + name + " not found");
    }
    // Asks about the name alone, so the command is recognised without being run.
    EXPECT_TRUE(is_command_name("verify_pending_characters"));
}

TEST(Dispatcher, ArgumentRejections) {
    auto started = start_core();
    // Signed in first, so that no row can be answered with "Not authenticated" instead of the
    // argument text under test.
    sign_in_as(*started->core, "user-1");
    struct Case {
        const char* name;
        const char* command;
        const char* args;
        const char* expected;
    };
    // The texts fall into two kinds: an absent key is "missing required key", a present one of the
    // wrong type is "invalid type". A null for a required text is the second kind. Integers,
    // booleans and strings are quoted with their value, while null, map and sequence are named
    // only. Keys are read in a fixed order and the first failure ends the reading, so `{}` for
    // update_manuscript reports manuscriptId alone. In the last row the null accessToken passes as
    // an optional, which leaves packageId as the one to blame.
    const Case cases[] = {
        {"snake_case key is missing", "get_scenes", R"({"manuscript_id":"m"})",
         "invalid args `manuscriptId` for command `get_scenes`: command get_scenes missing required key manuscriptId"},
        {"number", "get_scenes", R"({"manuscriptId":5})",
         "invalid args `manuscriptId` for command `get_scenes`: invalid type: integer `5`, expected a string"},
        {"null required", "get_scenes", R"({"manuscriptId":null})",
         "invalid args `manuscriptId` for command `get_scenes`: invalid type: null, expected a string"},
        {"object", "get_manuscript", R"({"id":{}})",
         "invalid args `id` for command `get_manuscript`: invalid type: map, expected a string"},
        {"array", "get_manuscript", R"({"id":[]})",
         "invalid args `id` for command `get_manuscript`: invalid type: sequence, expected a string"},
        {"boolean", "get_manuscript", R"({"id":true})",
         "invalid args `id` for command `get_manuscript`: invalid type: boolean `true`, expected a string"},
        {"first missing in reading order", "update_manuscript", R"({})",
         "invalid args `manuscriptId` for command `update_manuscript`: command update_manuscript missing required "
         "key manuscriptId"},
        {"optional of the wrong type", "update_manuscript", R"({"manuscriptId":"m","title":"t","author":7})",
         "invalid args `author` for command `update_manuscript`: invalid type: integer `7`, expected a string"},
        {"flag that is not a boolean", "run_analysis", R"({"manuscriptId":"m","replace":"yes"})",
         "invalid args `replace` for command `run_analysis`: invalid type: string \"yes\", expected a boolean"},
        {"async command rejects from its task", "create_checkout_session", R"({"accessToken":null})",
         "invalid args `packageId` for command `create_checkout_session`: command create_checkout_session missing "
         "required key packageId"},
    };
    for (const auto& row : cases) {
        auto reply = call_command(*started->core, row.command, row.args);
        EXPECT_FALSE(reply.ok) << row.name;
        EXPECT_EQ(reply.body, row.expected) << row.name;
    }
}

// A bytes payload has no keys to look up, so the first argument read is rejected, whether it is
// required or optional.
TEST(Dispatcher, BytesPayloadIsRejectedForTextAndOptionalTextArguments) {
    auto started = start_core();
    struct Case {
        const char* command;
        const char* expected;
    };
    const Case cases[] = {
        {"get_manuscript",
         "invalid args `id` for command `get_manuscript`: command get_manuscript expected a value for key id but "
         "the IPC call used a bytes payload"},
        // An optional text too: a bytes payload is no JSON null.
        {"get_credit_balance",
         "invalid args `accessToken` for command `get_credit_balance`: command get_credit_balance expected a value "
         "for key accessToken but the IPC call used a bytes payload"},
    };
    for (const auto& row : cases) {
        // A promise can be fulfilled only once, so each row needs its own. The callback holds it
        // by reference, which is why the row waits for the reply before the promise goes out of
        // scope.
        std::promise<CommandReply> answered;
        // The `true` marks the call as a bytes payload. The return value only says that the
        // command was taken; its outcome comes through the callback, even when that is a
        // rejection.
        ASSERT_TRUE(dispatch_command(*started->core, CommandCall{row.command, "", true},
                                     [&](CommandReply reply) { answered.set_value(std::move(reply)); }));
        auto reply = answered.get_future().get();
        EXPECT_FALSE(reply.ok) << row.command;
        EXPECT_EQ(reply.body, row.expected) << row.command;
    }
}

TEST(Dispatcher, OptionalNullMissingAndExtraKeysAreAccepted) {
    auto started = start_core();
    // get_auth_state reads nothing; extra keys are ignored.
    auto state = call_command(*started->core, "get_auth_state", R"({"unused":1})");
    ASSERT_TRUE(state.ok);
    EXPECT_EQ(state.body, R"({"access_token":null,"id_token":null})");

    // Puts a session in place for the listing below, which would otherwise be refused. The extra
    // key "x" holds an array, and it is ignored whatever its type.
    auto restored = call_command(*started->core, "auth_restore_session",
                                 R"({"accessToken":"at","idToken":")" + testing::make_id_token("u") + R"(","x":[]})");
    ASSERT_TRUE(restored.ok) << restored.body;
    // A command with nothing to return answers with the JSON text null, not with an empty body.
    EXPECT_EQ(restored.body, "null");
    auto list = call_command(*started->core, "get_manuscripts", "{}");
    ASSERT_TRUE(list.ok) << list.body;
    EXPECT_EQ(list.body, "[]");
}

TEST(Dispatcher, SerialCommandsRunInOrderOffTheCallingThreadAndAsyncOnAWorker) {
    auto started = start_core();
    auto& core = *started->core;
    const auto caller = std::this_thread::get_id();
    std::vector<std::thread::id> serial_threads;
    std::vector<int> order;
    std::mutex guard;
    std::promise<void> all_done;
    constexpr int kCalls = 20;
    for (int index = 0; index < kCalls; ++index) {
        // `index` is captured by value because the loop has moved on by the time a callback runs;
        // everything else outlives the wait below and is taken by reference.
        ASSERT_TRUE(dispatch_command(core, CommandCall{"get_auth_state", "{}", false}, [&, index](CommandReply) {
            std::scoped_lock lock(guard);
            serial_threads.push_back(std::this_thread::get_id());
            order.push_back(index);
            // Checked under the lock, so exactly one callback, the twentieth, sees the full size.
            // A second set_value would throw.
            if (order.size() == kCalls) all_done.set_value();
        }));
    }
    // After this wait all twenty entries are in place, so the vectors can be read without the
    // lock.
    all_done.get_future().get();
    for (int index = 0; index < kCalls; ++index) EXPECT_EQ(order[index], index);
    // One shared thread, different from the caller, is what keeps the serial commands in order.
    for (auto id : serial_threads) {
        EXPECT_NE(id, caller);
        EXPECT_EQ(id, serial_threads.front());
    }

    std::promise<std::thread::id> async_thread;
    // Only the thread that answers matters here, so the reply itself is ignored, whether it is a
    // success or a failure.
    ASSERT_TRUE(dispatch_command(core, CommandCall{"get_credit_balance", "{}", false},
                                 [&](CommandReply) { async_thread.set_value(std::this_thread::get_id()); }));
    auto worker = async_thread.get_future().get();
    EXPECT_NE(worker, caller);
    EXPECT_NE(worker, serial_threads.front());
}

TEST(Dispatcher, PoisonedDatabaseLockFailsEveryLaterCommand) {
    auto started = start_core();
    sign_in_as(*started->core, "u");
    try {
        auto guard = started->core->db.connection.lock();
        ASSERT_TRUE(guard.has_value());
        // The guard is destroyed while this exception unwinds the stack, and that is what poisons
        // the lock. Leaving the block normally would release it unharmed.
        throw std::runtime_error("a task failed while holding the lock");
    } catch (const std::runtime_error&) {
    }
    // The second attempt shows that the poison stays: reporting it once does not clear it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto reply = call_command(*started->core, "get_manuscripts");
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, "poisoned lock: another task failed inside");
    }
    // The session lock is a different lock and still works.
    EXPECT_TRUE(call_command(*started->core, "get_auth_state").ok);
}

}  // namespace
}  // namespace pelmora
