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
// the keys of its arguments object, separated by spaces. SIGTERM ends it as
// quitting ends the app: after an analysis submission on its way has kept
// its job's id (within a few seconds).
#include <signal.h>

#include <cstdio>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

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

// Blocks SIGTERM in every thread this one starts; a thread of its own
// takes it, waits for the submissions on their way, then lets it end the
// process as it would have.
sigset_t block_termination() {
    sigset_t termination;
    sigemptyset(&termination);
    sigaddset(&termination, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &termination, nullptr);
    return termination;
}

// The core the termination thread waits on, until main lets it go. Never
// freed: the thread may outlive main's locals.
struct TerminationGate {
    std::mutex mutex;  // guards: core
    pelmora::CoreState* core = nullptr;
};

TerminationGate& end_on_termination(sigset_t termination, pelmora::CoreState& core) {
    auto* gate = new TerminationGate;
    gate->core = &core;
    std::thread([termination, gate] {
        int signal_number = 0;
        if (sigwait(&termination, &signal_number) != 0) return;
        {
            std::scoped_lock lock(gate->mutex);
            if (gate->core) pelmora::wait_for_submissions_before_quit(*gate->core);
        }
        std::fflush(nullptr);
        signal(SIGTERM, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &termination, nullptr);
        raise(SIGTERM);
    }).detach();
    return *gate;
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
    const sigset_t termination = block_termination();
    auto core = pelmora::setup_core(std::move(app));
    if (!core) {
        std::cout << core.error().message << "\n";
        return 1;
    }
    // Declared after the core, so that it ends first: the core is let go
    // before it is destroyed.
    struct GateRelease {
        TerminationGate& gate;
        ~GateRelease() {
            std::scoped_lock lock(gate.mutex);
            gate.core = nullptr;
        }
    } release{end_on_termination(termination, **core)};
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
