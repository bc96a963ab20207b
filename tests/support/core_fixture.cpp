/*
 * Builds a core over a temporary folder and turns its callback-style commands into blocking calls.
 * The configure hook changes the app handle before setup_core takes it over, so later changes to
 * that handle would not count. Each command goes through dispatch_command and waits on a future
 * that the reply callback fulfils.
 */
#include "support/core_fixture.hpp"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "auth/id_token.hpp"
#include "commands/session_commands.hpp"

namespace pelmora::testing {

std::unique_ptr<StartedCore> start_core() {
    return start_core([](AppHandle&) {});
}

std::unique_ptr<StartedCore> start_core(const std::function<void(AppHandle&)>& configure) {
    auto started = std::make_unique<StartedCore>();
    auto app = make_headless_app_handle(started->data_dir.path() / "com.pelmora.desktop");
    configure(app);
    auto core = setup_core(std::move(app));
    if (!core) throw std::runtime_error("core failed to start: " + core.error().message);
    started->core = std::move(*core);
    return started;
}

CommandReply call_command(CoreState& core, const std::string& name, const std::string& args_json) {
    std::promise<CommandReply> answered;
    auto future = answered.get_future();
    bool handled = dispatch_command(core, CommandCall{name, args_json, false},
                                    [&answered](CommandReply reply) { answered.set_value(std::move(reply)); });
    // Without a handler nothing would fulfil the future, so this returns before waiting on it.
    if (!handled) return CommandReply{false, "Command " + name + " not found"};
    return future.get();
}

std::string make_id_token(const std::string& sub) {
    // For the sub "ana" the payload is {"sub":"ana"}; the text goes in unescaped, so it must hold
    // no quote or backslash.
    return auth::encode_base64url(R"({"alg":"none"})") + "." + auth::encode_base64url(R"({"sub":")" + sub + R"("})") +
           ".sig";
}

void sign_in_as(CoreState& core, const std::string& sub) {
    auto restored = auth_restore_session(core.auth, "access-" + sub, make_id_token(sub));
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(restored.has_value());
}

}  // namespace pelmora::testing
