/*
 * Carries a named call from the interface to its command and brings back one reply.
 * dispatch_command finds the entry in kCommands and posts a task to the serial thread or to a
 * worker, as the entry's mode says. In that task run_call builds an Arguments reader over the
 * call, runs the entry's handler, and the answer functions turn the result into JSON text or an
 * error message. Handlers read arguments by position, so an entry's keys and the positions in its
 * ARG lines must change together. Tasks refer to the CoreState without owning it, so it has to
 * outlive them.
 */
#include "app/dispatcher.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/core_state.hpp"
#include "commands/analysis_cache_commands.hpp"
#include "commands/character_commands.hpp"
#include "commands/manuscript_commands.hpp"
#include "commands/service_commands.hpp"
#include "commands/session_commands.hpp"
#include "common/error_texts.hpp"
#include "common/json_text.hpp"
#include "import/import_manuscript.hpp"
#include "models/record_json.hpp"

namespace pelmora {
namespace {

using Json = nlohmann::json;

// The most argument keys a command takes.
constexpr size_t kMaxArgumentKeys = 4;
using ArgumentKeys = std::array<std::string_view, kMaxArgumentKeys>;

// The call's arguments as the commands read them, by their position in the
// command's declared keys; the first key that cannot be read ends the call.
class Arguments {
public:
    // Keeps only a view of the command name and a reference to the keys. Both belong to the static
    // kCommands table, so they outlive the reader. For a bytes payload nothing is parsed and
    // object_ stays null.
    Arguments(std::string_view command, const ArgumentKeys& keys, const CommandCall& call)
        : command_(command), keys_(keys), bytes_(call.bytes_payload) {
        if (!bytes_) {
            // Empty text counts as "{}", so a command without arguments can be called with none.
            // Malformed JSON does not throw: it gives a discarded value, which find treats as
            // having no keys, so a required argument is then reported as missing. Both branches
            // are string views so that the conditional has one type and copies no text.
            object_ = Json::parse(call.args_json.empty() ? std::string_view("{}") : std::string_view(call.args_json),
                                  nullptr, false);
        }
    }

    // Fails on a bytes payload, a missing key or a value that is not a string, in that order. An
    // empty string passes, so a command that needs real text must check for itself.
    Expected<std::string> text(size_t position) const {
        const std::string_view key = key_at(position);
        if (bytes_) return wrap(key, fmt::format(fmt::runtime(texts::kBytesPayload), command_, key));
        const Json* value = find(key);
        if (!value) return wrap(key, fmt::format(fmt::runtime(texts::kMissingRequiredKey), command_, key));
        // A null lands here and not in the missing case above: for get_manuscript, {} is a missing
        // key, while {"id": null} and {"id": 5} are values of the wrong type.
        if (!value->is_string()) return wrap(key, invalid_type_text(*value, "a string"));
        return value->get<std::string>();
    }

    // The result has two layers: a failure when the value has the wrong type, and otherwise text
    // or none. A handler's *name therefore removes only the outer layer and passes the optional on
    // to the command.
    Expected<std::optional<std::string>> optional_text(size_t position) const {
        return optional_value<std::string>(position, "a string", [](const Json& value) { return value.is_string(); });
    }

    // Only JSON true and false are accepted; 1 or "true" fails the call and is not converted.
    Expected<std::optional<bool>> optional_bool(size_t position) const {
        return optional_value<bool>(position, "a boolean", [](const Json& value) { return value.is_boolean(); });
    }

private:
    // A key that is missing or null gives none; any other kind than `is_kind` fails.
    template <typename Value, typename KindCheck>
    Expected<std::optional<Value>> optional_value(size_t position, std::string_view expected,
                                                  KindCheck is_kind) const {
        const std::string_view key = key_at(position);
        // A bytes payload fails even an optional key, since it would otherwise look like an
        // argument left out on purpose.
        if (bytes_) return wrap(key, fmt::format(fmt::runtime(texts::kBytesPayload), command_, key));
        const Json* value = find(key);
        // Must come before the kind check, which would reject a null as the wrong type.
        if (!value || value->is_null()) return std::optional<Value>();
        if (!is_kind(*value)) return wrap(key, invalid_type_text(*value, expected));
        return std::optional<Value>(value->get<Value>());
    }

    // Reading past the declared keys is the handler's own fault: it fails
    // the call (run_call turns the exception into its text) rather than
    // reading nothing without a word.
    std::string_view key_at(size_t position) const {
        // Slots an entry does not fill are empty views, so an empty key marks a position as
        // undeclared. get_manuscript declares only "id": position 0 is found, position 1 is empty
        // and throws, and position 4 would lie outside the array.
        if (position >= keys_.size() || keys_[position].empty()) {
            throw std::logic_error(
                fmt::format("command {} reads argument {}, which it does not declare", command_, position));
        }
        return keys_[position];
    }

    // A value that is not an object, such as an array, a failed parse or the null left by a bytes
    // payload, simply has no keys. The pointer leads into object_ and is good only as long as this
    // reader.
    const Json* find(std::string_view key) const {
        if (!object_.is_object()) return nullptr;
        auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }

    // Puts the key and the command in front of the reason, so the message alone shows which
    // argument of which call was refused.
    Error wrap(std::string_view key, const std::string& reason) const {
        return make_error(fmt::format(fmt::runtime(texts::kInvalidArgs), key, command_, reason),
                          ErrorKind::InvalidArgument);
    }

    std::string_view command_;
    // A reference, not a copy: the reader must not be built over a temporary key list.
    const ArgumentKeys& keys_;
    bool bytes_;
    Json object_;
};

// Only the message crosses to the interface; the error's kind is dropped here.
CommandReply failed(const Error& error) { return CommandReply{false, error.message}; }

// Serves the commands that return a value, with the to_json overload chosen by the type of that
// value.
template <typename Value>
CommandReply answer(const Expected<Value>& result) {
    if (!result) return failed(result.error());
    return CommandReply{true, to_json(*result)};
}

// A command without a result has nothing to convert, so success is sent as the JSON text "null".
// Overload resolution prefers this function to the template for Expected<void>.
CommandReply answer(const Expected<void>& result) {
    if (!result) return failed(result.error());
    return CommandReply{true, "null"};
}

// Reads the argument at `position` of the command's keys into a local,
// leaving the command with the failure.
#define ARG(name, kind, position)                  \
    auto name = args.kind(position);               \
    if (!name) return failed(name.error())

using Handler = CommandReply (*)(CoreState&, const Arguments&);

// Decides where dispatch_command posts the call. A slow handler marked Serial delays the serial
// calls queued behind it, while an Async handler may overlap with them and so must cope with
// shared state changing around it.
enum class Mode { Serial, Async };

// The handler is a plain function pointer. The lambdas in the table convert to it because they
// capture nothing, and all they use comes through their two parameters.
struct CommandEntry {
    std::string_view name;
    Mode mode;
    ArgumentKeys keys;  // the keys of the call's JSON object, in the order the handler reads them
    Handler handler;
};

// The one list of the commands: the interface's command map is checked
// against it (pelmora-invoke --list).
constexpr CommandEntry kCommands[] = {
    {"get_manuscripts", Mode::Serial, {},
     [](CoreState& core, const Arguments&) { return answer(get_manuscripts(core.db, core.auth)); }},
    {"get_manuscript", Mode::Serial, {"id"},
     [](CoreState& core, const Arguments& args) {
         // ARG declares the local and returns from the lambda if it holds an error, so the first
         // bad argument is the one reported and later ones are not read. The local is an Expected,
         // hence the *id below.
         ARG(id, text, 0);
         return answer(get_manuscript(core.db, core.auth, *id));
     }},
    {"update_manuscript", Mode::Serial, {"manuscriptId", "title", "author"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         ARG(title, text, 1);
         // A missing author and an author of null both arrive as none, so the command cannot tell
         // them apart.
         ARG(author, optional_text, 2);
         return answer(update_manuscript(core.db, core.auth, *manuscript_id, *title, *author));
     }},
    {"set_narrator", Mode::Serial, {"manuscriptId", "narratorName"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         // Leaving narratorName out is not an error: the command is called with no name.
         ARG(narrator_name, optional_text, 1);
         return answer(set_narrator(core.db, core.auth, *manuscript_id, *narrator_name));
     }},
    {"delete_manuscript", Mode::Serial, {"id"},
     [](CoreState& core, const Arguments& args) {
         ARG(id, text, 0);
         return answer(delete_manuscript(core.app, core.db, core.auth, *id));
     }},
    {"get_scenes", Mode::Serial, {"manuscriptId"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         return answer(get_scenes(core.db, core.auth, *manuscript_id));
     }},
    {"get_characters", Mode::Serial, {"manuscriptId"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         return answer(get_characters(core.db, core.auth, *manuscript_id));
     }},
    {"get_scene_characters", Mode::Serial, {"manuscriptId"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         return answer(get_scene_characters(core.db, core.auth, *manuscript_id));
     }},
    {"get_character_connections", Mode::Serial, {"manuscriptId"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         return answer(get_character_connections(core.db, core.auth, *manuscript_id));
     }},
    {"add_character", Mode::Serial, {"manuscriptId", "name", "aliases"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         ARG(name, text, 1);
         ARG(aliases, optional_text, 2);
         return answer(add_character(core.app, core.db, core.auth, *manuscript_id, *name, *aliases));
     }},
    {"delete_character", Mode::Serial, {"characterId"},
     [](CoreState& core, const Arguments& args) {
         ARG(character_id, text, 0);
         return answer(delete_character(core.db, core.auth, *character_id));
     }},
    {"merge_characters", Mode::Serial, {"sourceId", "targetId"},
     [](CoreState& core, const Arguments& args) {
         ARG(source_id, text, 0);
         ARG(target_id, text, 1);
         return answer(merge_characters(core.db, core.auth, *source_id, *target_id));
     }},
    {"approve_character", Mode::Serial, {"characterId"},
     [](CoreState& core, const Arguments& args) {
         ARG(character_id, text, 0);
         return answer(approve_character(core.db, core.auth, *character_id));
     }},
    {"get_analysis_cache", Mode::Serial, {"manuscriptId", "versionHash", "analysisType"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         ARG(version_hash, text, 1);
         ARG(analysis_type, optional_text, 2);
         return answer(get_analysis_cache(core.db, core.auth, *manuscript_id, *version_hash, *analysis_type));
     }},
    {"delete_analysis_cache", Mode::Serial, {"manuscriptId"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         return answer(delete_analysis_cache(core.db, core.auth, *manuscript_id));
     }},
    {"delete_analysis_cache_by_type", Mode::Serial, {"manuscriptId", "analysisType"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         // Required here, though get_analysis_cache takes it as optional: a call without a type
         // fails before it reaches the deletion.
         ARG(analysis_type, text, 1);
         return answer(delete_analysis_cache_by_type(core.db, core.auth, *manuscript_id, *analysis_type));
     }},
    {"import_manuscript", Mode::Serial, {"filePath"},
     [](CoreState& core, const Arguments& args) {
         ARG(file_path, text, 0);
         // Runs on the serial thread, so other serial commands wait until the import returns.
         return answer(import::import_manuscript(core.app, core.db, core.auth, *file_path));
     }},
    {"auth_login", Mode::Serial, {},
     [](CoreState& core, const Arguments&) { return answer(auth_login(core.app, core.auth)); }},
    {"auth_logout", Mode::Serial, {},
     [](CoreState& core, const Arguments&) { return answer(auth_logout(core.app, core.auth)); }},
    {"get_auth_state", Mode::Serial, {},
     [](CoreState& core, const Arguments&) { return answer(get_auth_state(core.auth)); }},
    {"auth_restore_session", Mode::Serial, {"accessToken", "idToken"},
     [](CoreState& core, const Arguments& args) {
         ARG(access_token, text, 0);
         ARG(id_token, text, 1);
         return answer(auth_restore_session(core.auth, *access_token, *id_token));
     }},
    // A wait on the secret store: off the serial thread.
    {"auth_read_stored_session", Mode::Async, {},
     [](CoreState& core, const Arguments&) { return answer(auth_read_stored_session(core.app, core.auth)); }},
    {"auth_try_refresh", Mode::Async, {},
     [](CoreState& core, const Arguments&) { return answer(auth_try_refresh(core.app, core.auth)); }},
    {"run_analysis", Mode::Async, {"manuscriptId", "accessToken", "analysisType", "replace"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         ARG(access_token, optional_text, 1);
         ARG(analysis_type, optional_text, 2);
         // The fourth argument fills the last slot of ArgumentKeys. A command with a fifth key
         // does not compile until kMaxArgumentKeys is raised.
         ARG(replace, optional_bool, 3);
         // replace is an Expected around an optional, so the arrow reaches the optional and
         // value_or supplies false when the key is missing or null. Only an explicit true asks for
         // replacement.
         return answer(run_analysis(core.app, core.db, core.auth, core.analysis_runs, core.analysis_submissions,
                                    *manuscript_id, *access_token, *analysis_type, replace->value_or(false)));
     }},
    {"get_analysis_jobs", Mode::Serial, {},
     [](CoreState& core, const Arguments&) { return answer(get_analysis_jobs(core.db, core.auth)); }},
    {"submit_feedback", Mode::Async, {"body", "accessToken"},
     [](CoreState& core, const Arguments& args) {
         ARG(body, text, 0);
         ARG(access_token, optional_text, 1);
         return answer(submit_feedback(core.app, core.db, *body, *access_token));
     }},
    {"get_credit_balance", Mode::Async, {"accessToken", "email"},
     [](CoreState& core, const Arguments& args) {
         // Both arguments are optional, so a call with {} reaches the command with two empty
         // values.
         ARG(access_token, optional_text, 0);
         ARG(email, optional_text, 1);
         return answer(get_credit_balance(core.app, *access_token, *email));
     }},
    {"create_checkout_session", Mode::Async, {"accessToken", "packageId"},
     [](CoreState& core, const Arguments& args) {
         ARG(access_token, optional_text, 0);
         // A missing package fails the call, while a missing token is passed on as none for the
         // command to deal with.
         ARG(package_id, text, 1);
         return answer(create_checkout_session(core.app, *access_token, *package_id));
     }},
    {"verify_pending_characters", Mode::Async, {"manuscriptId", "accessToken"},
     [](CoreState& core, const Arguments& args) {
         ARG(manuscript_id, text, 0);
         ARG(access_token, optional_text, 1);
         return answer(verify_pending_characters(core.app, core.db, core.auth, *manuscript_id, *access_token));
     }},
};

#undef ARG

// Compares the whole name, case included. The pointer leads into the static table, so a task can
// keep it after the lookup has returned.
const CommandEntry* find_command(const std::string& name) {
    for (const auto& entry : kCommands) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Runs one call to its answer. An exception that escapes a command becomes
// its error text (any lock it held is left poisoned by its guard).
CommandReply run_call(CoreState& core, const CommandEntry& entry, const CommandCall& call) {
    // The reader is built inside the try as well, so an exception from there, from key_at or from
    // the command itself still ends in a reply and does not escape into the thread running the
    // task.
    try {
        Arguments args(entry.name, entry.keys, call);
        return entry.handler(core, args);
    } catch (const std::exception& error) {
        return CommandReply{false, error.what()};
    } catch (...) {
        return CommandReply{false, "command failed"};
    }
}

}  // namespace

bool is_command_name(const std::string& name) { return find_command(name) != nullptr; }

// Gives the commands in table order. Unfilled key slots are skipped, so get_manuscripts lists no
// keys and update_manuscript lists its three in the order they are declared.
std::vector<CommandSignature> list_commands() {
    std::vector<CommandSignature> commands;
    for (const auto& entry : kCommands) {
        CommandSignature command{entry.name, {}};
        for (auto key : entry.keys) {
            if (!key.empty()) command.argument_keys.push_back(key);
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

// False means the name is unknown: nothing was posted and the reply is not called, so the caller
// has to answer. True means only that the call was posted; its success or failure comes later
// through the reply.
bool dispatch_command(CoreState& core, CommandCall call, ReplySink reply) {
    const CommandEntry* entry = find_command(call.name);
    if (!entry) return false;
    // The call and the reply are moved into the task because this function can return before the
    // task runs. The entry is static, and core is held by reference only.
    auto task = [&core, entry, call = std::move(call), reply = std::move(reply)] {
        reply(run_call(core, *entry, call));
    };
    if (entry->mode == Mode::Serial) {
        post_serial(*core.runtime, std::move(task));
    } else {
        post_worker(*core.runtime, std::move(task));
    }
    return true;
}

}  // namespace pelmora
