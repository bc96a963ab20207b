// The OpenID Connect provider of tests/auth/oidc (npm oidc-provider), run as
// a child process over TLS on 127.0.0.1 with a throwaway certificate.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"
#include "throwaway_certificate.hpp"

extern char** environ;

namespace pelmora::testing {

inline constexpr const char* kProviderClientId = "PelmoraTest0123456789abcdefghijk";
inline constexpr const char* kProviderAccount = "writer-0042";
inline constexpr const char* kProviderLogin = "writer@example.test";
inline constexpr const char* kProviderPassword = "correct horse";

class LocalIdentityProvider {
public:
    LocalIdentityProvider() : certificate_(make_throwaway_certificate(folder_.path())) {
        std::filesystem::path provider_dir = PELMORA_OIDC_PROVIDER_DIR;
        if (!std::filesystem::exists(provider_dir / "node_modules" / "oidc-provider")) {
            ADD_FAILURE() << "the test identity provider is not installed: run scripts/install-deps.sh";
            return;
        }
        int to_child[2];
        int from_child[2];
        if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, to_child[1]);
        posix_spawn_file_actions_addclose(&actions, from_child[0]);
        std::string script = (provider_dir / "server.mjs").string();
        std::string certificate = certificate_.certificate.string();
        std::string key = certificate_.private_key.string();
        const char* argv[] = {"node", script.c_str(), certificate.c_str(), key.c_str(), kProviderClientId, nullptr};
        int spawned = posix_spawnp(&pid_, "node", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(to_child[0]);
        close(from_child[1]);
        // The provider exits when this end closes, even if the test dies.
        stdin_of_child_ = to_child[1];
        if (spawned != 0) {
            pid_ = -1;
            ADD_FAILURE() << "could not start node";
            close(from_child[0]);
            return;
        }
        FILE* output = fdopen(from_child[0], "r");
        char line[256] = "";
        bool got_line = std::fgets(line, sizeof line, output) != nullptr;
        std::fclose(output);
        auto ready = nlohmann::json::parse(got_line ? line : "", nullptr, false);
        if (!ready.is_object() || !ready.contains("port")) {
            ADD_FAILURE() << "the test identity provider did not start";
            return;
        }
        port_ = ready["port"].get<int>();
    }

    ~LocalIdentityProvider() {
        if (stdin_of_child_ >= 0) close(stdin_of_child_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    LocalIdentityProvider(const LocalIdentityProvider&) = delete;
    LocalIdentityProvider& operator=(const LocalIdentityProvider&) = delete;

    bool running() const { return port_ > 0; }
    std::string domain() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string base_url() const { return "https://" + domain(); }
    std::string ca_file() const { return certificate_.certificate.string(); }

private:
    TempDir folder_;
    ThrowawayCertificate certificate_;
    pid_t pid_ = -1;
    int stdin_of_child_ = -1;
    int port_ = 0;
};

}  // namespace pelmora::testing
