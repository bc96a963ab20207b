// The local stand-in of the analysis service (tests/standins, the one that
// `make run` starts), run as a child process on 127.0.0.1 with a signing key
// made for the test, and the access tokens it accepts.
#pragma once

#include <gtest/gtest.h>
#include <openssl/hmac.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "auth/id_token.hpp"
#include "support/temp_dir.hpp"

extern char** environ;

namespace pelmora::testing {

class StandInAnalysisService {
public:
    StandInAnalysisService() {
        key_file_ = folder_.path() / "token-signing.key";
        std::ofstream(key_file_, std::ios::binary) << key_;
        int to_child[2];
        int from_child[2];
        if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, to_child[1]);
        posix_spawn_file_actions_addclose(&actions, from_child[0]);
        std::string script = (std::filesystem::path(PELMORA_STANDINS_DIR) / "analysis-service" / "server.mjs").string();
        std::string key_file = key_file_.string();
        const char* argv[] = {"node", script.c_str(), "--token-key-file", key_file.c_str(), nullptr};
        int spawned = posix_spawnp(&pid_, "node", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(to_child[0]);
        close(from_child[1]);
        // The stand-in exits when this end closes, even if the test dies.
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
        if (!ready.is_object() || !ready.contains("base_url")) {
            ADD_FAILURE() << "the analysis service stand-in did not start";
            return;
        }
        base_url_ = ready["base_url"].get<std::string>();
    }

    ~StandInAnalysisService() {
        if (stdin_of_child_ >= 0) close(stdin_of_child_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    StandInAnalysisService(const StandInAnalysisService&) = delete;
    StandInAnalysisService& operator=(const StandInAnalysisService&) = delete;

    const std::string& base_url() const { return base_url_; }

    // An access token for `subject`, as the local identity provider issues
    // them for this service: a JWT signed with HS256 under the shared key.
    std::string access_token(const std::string& subject) const {
        auto expires = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch() + std::chrono::minutes(10))
                           .count();
        std::string signed_part = encode_base64url(R"({"alg":"HS256","typ":"at+jwt"})") + "." +
                                  encode_base64url(nlohmann::json{{"sub", subject}, {"aud", base_url_}, {"exp", expires}}.dump());
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int mac_size = 0;
        HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
             reinterpret_cast<const unsigned char*>(signed_part.data()), signed_part.size(), mac, &mac_size);
        return signed_part + "." + encode_base64url(std::string(reinterpret_cast<char*>(mac), mac_size));
    }

private:
    TempDir folder_;
    std::string key_ = "a key made for one test of the stand-in";
    std::filesystem::path key_file_;
    std::string base_url_;
    pid_t pid_ = -1;
    int stdin_of_child_ = -1;
};

}  // namespace pelmora::testing
