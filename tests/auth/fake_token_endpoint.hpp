// A scripted token endpoint over TLS on 127.0.0.1: answers each POST to
// /oauth/token with the reply it was given and records every form it got.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.hpp"
#include "throwaway_certificate.hpp"

namespace pelmora::testing {

class FakeTokenEndpoint {
public:
    FakeTokenEndpoint()
        : certificate_(make_throwaway_certificate(folder_.path())),
          server_(certificate_.certificate.c_str(), certificate_.private_key.c_str()) {
        server_.Post("/oauth/token", [this](const httplib::Request& request, httplib::Response& response) {
            std::function<void()> before_reply;
            {
                std::scoped_lock lock(mutex_);
                bodies_.push_back(request.body);
                forms_.emplace_back(request.params.begin(), request.params.end());
                before_reply = before_reply_;
                response.status = status_;
                response.set_content(body_, "application/json");
            }
            if (before_reply) before_reply();
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is lost on a server whose loop has not started yet.
        for (int waited_ms = 0; !server_.is_running() && waited_ms < 10000; waited_ms += 5) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    ~FakeTokenEndpoint() {
        server_.stop();
        thread_.join();
    }

    void reply_with(int status, std::string body) {
        std::scoped_lock lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }

    // Runs on the server's thread after a request was recorded, before it is answered.
    void before_reply(std::function<void()> action) {
        std::scoped_lock lock(mutex_);
        before_reply_ = std::move(action);
    }

    std::vector<std::map<std::string, std::string>> forms() {
        std::scoped_lock lock(mutex_);
        return forms_;
    }

    std::vector<std::string> bodies() {
        std::scoped_lock lock(mutex_);
        return bodies_;
    }

    std::string domain() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string ca_file() const { return certificate_.certificate.string(); }

private:
    TempDir folder_;
    ThrowawayCertificate certificate_;
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;  // guards: everything below
    int status_ = 200;
    std::string body_ = "{}";
    std::function<void()> before_reply_;
    std::vector<std::string> bodies_;
    std::vector<std::map<std::string, std::string>> forms_;
};

}  // namespace pelmora::testing
