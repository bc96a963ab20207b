// Requests to the analysis service verify its certificate: a server whose
// certificate no authority vouches for is never spoken to.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "auth/throwaway_certificate.hpp"
#include "support/core_fixture.hpp"

namespace pelmora::service {
namespace {

// The server presents a throwaway certificate, so the handshake must fail on the client's side;
// the counting handler shows whether any HTTP request got past it.
TEST(ServiceTls, AnUntrustedCertificateIsRefusedBeforeAnyRequest) {
    testing::TempDir folder;
    auto certificate = testing::make_throwaway_certificate(folder.path());
    httplib::SSLServer server(certificate.certificate.c_str(), certificate.private_key.c_str());
    // The handler runs on a server thread while the test reads the count, hence the atomic.
    std::atomic<int> requests{0};
    server.Get("/v1/users/me", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content(R"({"credits":5})", "application/json");
    });
    // Binding comes before the thread starts, so the port is known when the base URL is built from
    // it.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    auto started = testing::start_core([&](AppHandle& app) {
        app.settings.analysis_service_base_url = "https://127.0.0.1:" + std::to_string(port);
    });
    auto reply = testing::call_command(*started->core, "get_credit_balance", R"({"accessToken":"token"})");
    // The listen loop ends only on stop(), so join() before it would wait for ever.
    server.stop();
    serving.join();

    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "backend unreachable: SSL certificate problem: self-signed certificate");
    EXPECT_EQ(requests.load(), 0);
}

}  // namespace
}  // namespace pelmora::service
