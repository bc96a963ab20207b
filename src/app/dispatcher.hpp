// The single entry through which the interface calls the core: selects one of
// its commands by its exact name, reads its arguments from the call's JSON
// object and answers exactly once with the JSON reply or the error text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

struct CoreState;

struct CommandCall {
    std::string name;
    std::string args_json;       // a JSON object of camelCase keys
    bool bytes_payload = false;  // the caller sent raw bytes instead of JSON
};

struct CommandReply {
    bool ok = false;
    std::string body;  // ok: the reply as JSON text; otherwise the error text itself
};

using ReplySink = std::function<void(CommandReply)>;

// Returns false, without answering, for a name that is no command: the shell
// then refuses the call. Synchronous commands are queued on the serial
// command thread, asynchronous ones on a worker; `reply` is called from there.
bool dispatch_command(CoreState& core, CommandCall call, ReplySink reply);

bool is_command_name(const std::string& name);

// A command's name and the keys of its arguments object.
struct CommandSignature {
    std::string_view name;
    std::vector<std::string_view> argument_keys;
};

// Every command, in the dispatcher's order: the list the interface's command
// map is checked against.
std::vector<CommandSignature> list_commands();

}  // namespace pelmora
