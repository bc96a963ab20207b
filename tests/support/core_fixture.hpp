// A started core over a temporary data directory, and a blocking way to call
// a command through the real dispatcher.
#pragma once

#include <memory>
#include <string>

#include "app/core_state.hpp"
#include "app/dispatcher.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::testing {

struct StartedCore {
    TempDir data_dir;
    std::unique_ptr<CoreState> core;
};

// Starts a core whose data directory is a fresh temporary folder; `configure`
// may adjust the app handle (fakes, settings) before start-up.
std::unique_ptr<StartedCore> start_core();
std::unique_ptr<StartedCore> start_core(const std::function<void(AppHandle&)>& configure);

// Dispatches one call and waits for its answer. A name that is no command
// answers {false, "Command {name} not found"}, as the shell would.
CommandReply call_command(CoreState& core, const std::string& name, const std::string& args_json = "{}");

// An unsigned ID token (header.payload.signature) whose payload has this sub.
std::string make_id_token(const std::string& sub);

// Signs `sub` in, as auth_restore_session does.
void sign_in_as(CoreState& core, const std::string& sub);

}  // namespace pelmora::testing
