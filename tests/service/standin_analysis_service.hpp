// The local stand-in of the analysis service (tests/standins, the one that
// `make run` starts), run as a child process on 127.0.0.1 with a signing key
// made for the test, and the access tokens it accepts.
#pragma once

#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "auth/id_token.hpp"
#include "support/node_program.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::testing {

class StandInAnalysisService {
public:
    StandInAnalysisService() {
        auto key_file = folder_.path() / "token-signing.key";
        std::ofstream(key_file, std::ios::binary) << key_;
        program_ = std::make_unique<NodeProgram>(
            (std::filesystem::path(PELMORA_STANDINS_DIR) / "analysis-service" / "server.mjs").string(),
            std::vector<std::string>{"--token-key-file", key_file.string()});
        auto ready = nlohmann::json::parse(program_->ready_line(), nullptr, false);
        if (!ready.is_object() || !ready.contains("base_url")) {
            ADD_FAILURE() << "the analysis service stand-in did not start";
            return;
        }
        base_url_ = ready["base_url"].get<std::string>();
    }

    const std::string& base_url() const { return base_url_; }

    // An access token for `subject`, as the local identity provider issues
    // them for this service: a JWT signed with HS256 under the shared key.
    std::string access_token(const std::string& subject) const {
        auto expires = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch() + std::chrono::minutes(10))
                           .count();
        std::string signed_part =
            auth::encode_base64url(R"({"alg":"HS256","typ":"at+jwt"})") + "." +
            auth::encode_base64url(nlohmann::json{{"sub", subject}, {"aud", base_url_}, {"exp", expires}}.dump());
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int mac_size = 0;
        HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
             reinterpret_cast<const unsigned char*>(signed_part.data()), signed_part.size(), mac, &mac_size);
        return signed_part + "." + auth::encode_base64url(std::string(reinterpret_cast<char*>(mac), mac_size));
    }

private:
    TempDir folder_;
    std::string key_ = "a key made for one test of the stand-in";
    std::unique_ptr<NodeProgram> program_;
    std::string base_url_;
};

}  // namespace pelmora::testing
