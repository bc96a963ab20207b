// pelmora-invoke: runs one command through the real dispatcher against a data
// directory, without a window. A developer tool for tests, benchmarks and
// scripts; not part of the app's surface.
//
//   pelmora-invoke [--data-dir DIR] [--id-token JWT] [--access-token TOKEN]
//                  [--service-url URL] COMMAND ['JSON-ARGS']
//   pelmora-invoke --list
//
// Prints the JSON reply and exits 0, or prints the error text and exits 1.
// --list prints every command of the dispatcher, one a line: its name, then
// the keys of its arguments object, separated by spaces.
#include <cstdio>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/core_state.hpp"
#include "app/dispatcher.hpp"
#include "commands/session_commands.hpp"

namespace {

int usage() {
    std::fputs(
        "usage: pelmora-invoke [--data-dir DIR] [--id-token JWT] [--access-token TOKEN] [--service-url URL] "
        "COMMAND ['JSON-ARGS']\n"
        "       pelmora-invoke --list\n",
        stderr);
    return 2;
}

int list_commands() {
    for (const auto& command : pelmora::list_commands()) {
        std::cout << command.name;
        for (auto key : command.argument_keys) std::cout << ' ' << key;
        std::cout << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> data_dir, id_token, access_token, service_url, command, args_json;
    for (int index = 1; index < argc; ++index) {
        std::string_view arg = argv[index];
        auto take = [&](std::optional<std::string>& target) {
            if (index + 1 >= argc) return false;
            target = argv[++index];
            return true;
        };
        if (arg == "--data-dir") {
            if (!take(data_dir)) return usage();
        } else if (arg == "--id-token") {
            if (!take(id_token)) return usage();
        } else if (arg == "--access-token") {
            if (!take(access_token)) return usage();
        } else if (arg == "--service-url") {
            if (!take(service_url)) return usage();
        } else if (arg == "--list") {
            return list_commands();
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!command) {
            command = std::string(arg);
        } else if (!args_json) {
            args_json = std::string(arg);
        } else {
            return usage();
        }
    }
    if (!command) return usage();

    std::filesystem::path directory;
    if (data_dir) {
        directory = std::filesystem::absolute(*data_dir);  // stored copies are named by absolute path
    } else {
        auto resolved = pelmora::default_data_dir();
        if (!resolved) {
            std::cout << resolved.error().message << "\n";
            return 1;
        }
        directory = *resolved;
    }

    auto app = pelmora::make_headless_app_handle(directory);
    if (service_url) app.settings.analysis_service_base_url = *service_url;
    auto core = pelmora::setup_core(std::move(app));
    if (!core) {
        std::cout << core.error().message << "\n";
        return 1;
    }
    if (id_token) {
        auto restored = pelmora::auth_restore_session((*core)->auth, access_token.value_or(""), *id_token);
        if (!restored) {
            std::cout << restored.error().message << "\n";
            return 1;
        }
    }

    std::promise<pelmora::CommandReply> answered;
    auto future = answered.get_future();
    pelmora::CommandCall call{*command, args_json.value_or("{}"), false};
    bool handled = pelmora::dispatch_command(**core, call, [&answered](pelmora::CommandReply reply) {
        answered.set_value(std::move(reply));
    });
    if (!handled) {
        std::cout << "Command " << *command << " not found\n";
        return 1;
    }
    auto reply = future.get();
    std::cout << reply.body << "\n";
    return reply.ok ? 0 : 1;
}
