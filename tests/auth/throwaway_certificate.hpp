// A self-signed certificate for 127.0.0.1, made for one test: servers use it
// for TLS, and the client trusts it alone through the settings' CA file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pelmora::testing {

struct ThrowawayCertificate {
    std::filesystem::path certificate;
    std::filesystem::path private_key;
};

inline ThrowawayCertificate make_throwaway_certificate(const std::filesystem::path& folder) {
    ThrowawayCertificate made{folder / "provider-cert.pem", folder / "provider-key.pem"};
    std::string command = "openssl req -x509 -batch -nodes -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -days 1"
                          " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                          made.private_key.string() + "' -out '" + made.certificate.string() +
                          "' </dev/null >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "openssl could not make a test certificate";
    return made;
}

}  // namespace pelmora::testing
