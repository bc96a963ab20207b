// The OpenID Connect provider of tests/auth/oidc (npm oidc-provider), run as
// a child process over TLS on 127.0.0.1 with a throwaway certificate.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/node_program.hpp"
#include "support/temp_dir.hpp"
#include "throwaway_certificate.hpp"

namespace pelmora::testing {

// Starts the Node provider with a certificate made for this run and turns its ready line into the
// address tests connect to. The constructor creates the certificate, launches the server with both
// file paths and the client id, then takes the port from the JSON it prints. A failure on the way
// is reported to gtest and leaves the port at 0, so callers check running() before using the
// addresses.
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
        program_ = std::make_unique<NodeProgram>(
            (provider_dir / "server.mjs").string(),
            std::vector<std::string>{certificate_.certificate.string(), certificate_.private_key.string(), kProviderClientId});
        // With exceptions off, text that is not JSON gives a discarded value, which is_object()
        // rejects, so bad output takes the failure branch below.
        auto ready = nlohmann::json::parse(program_->ready_line(), nullptr, false);
        if (!ready.is_object() || !ready.contains("port")) {
            ADD_FAILURE() << "the test identity provider did not start";
            return;
        }
        port_ = ready["port"].get<int>();
    }

    bool running() const { return port_ > 0; }
    std::string domain() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string base_url() const { return "https://" + domain(); }
    std::string ca_file() const { return certificate_.certificate.string(); }

private:
    // Declared before certificate_, whose initializer needs this path, and before program_, so the
    // server is destroyed before the folder.
    TempDir folder_;
    ThrowawayCertificate certificate_;
    std::unique_ptr<NodeProgram> program_;
    int port_ = 0;
};

}  // namespace pelmora::testing
