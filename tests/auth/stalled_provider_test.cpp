// A provider that takes the connection and never answers (a captive portal, a
// stuck proxy): token requests give up within their limit instead of holding
// a sign-in or the start-up forever.
#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>
#include <functional>

#include "auth/sign_in.hpp"
#include "commands/session_commands.hpp"
#include "recording_app.hpp"

namespace pelmora {
namespace {

// Listens on 127.0.0.1 and never accepts: the system completes each
// connection, and then nothing more ever comes.
class StalledProvider {
public:
    // Port 0 lets the system choose a free port. The acceptor is built on context_, so context_
    // must stay declared before it: members are constructed in that order and destroyed in
    // reverse.
    StalledProvider() : acceptor_(context_, {asio::ip::address_v4::loopback(), 0}) {}
    std::string domain() const { return "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

private:
    asio::io_context context_;
    asio::ip::tcp::acceptor acceptor_;
};

TEST(StalledProvider, TokenRequestsGiveUpAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<Expected<void>(const AppHandle&, auth::AuthStateWrapper&)> request;
    } cases[] = {
        {"refresh",
         [](const AppHandle& app, auth::AuthStateWrapper& auth) -> Expected<void> {
             // The tokens are dropped and only the error is passed on, which gives both requests
             // the same signature for the table.
             auto refreshed = auth_try_refresh(app, auth);
             if (!refreshed) return refreshed.error();
             return {};
         }},
        {"code exchange",
         [](const AppHandle& app, auth::AuthStateWrapper& auth) {
             // The state equals the csrf_state stored below, so the callback gets as far as the
             // token request.
             return auth::handle_callback(app, auth, "/callback?code=c&state=the-state");
         }},
    };
    for (const auto& row : cases) {
        // Provider, recorder and session are new for each row, so nothing a request leaves behind
        // can affect the next one.
        StalledProvider provider;
        auto recorder = std::make_shared<testing::Recorder>();
        recorder->refresh_token.secret = "refresh-stored";
        AppHandle app = testing::make_recording_app(recorder, provider.domain(), "");
        app.settings.token_connect_limit = std::chrono::milliseconds(200);
        app.settings.token_request_limit = std::chrono::milliseconds(400);
        auth::AuthStateWrapper auth;
        {
            // The inner block releases the session lock before the request starts. Held any
            // longer, it would block the request as soon as that needs the session.
            auto session = auth.state.lock();
            ASSERT_TRUE(session.has_value());
            (*session)->pkce_verifier = "the-verifier";
            (*session)->csrf_state = "the-state";
        }

        auto done = row.request(app, auth);
        ASSERT_FALSE(done.has_value()) << row.name;
        EXPECT_EQ(done.error().kind, ErrorKind::Network) << row.name;
        EXPECT_TRUE(done.error().message.starts_with("error sending request: ")) << done.error().message;
        // A timeout says nothing about whether the stored token is still good, so it must stay for
        // a later attempt.
        EXPECT_EQ(recorder->secret(), "refresh-stored") << row.name;
        EXPECT_FALSE(recorder->session_pair()) << row.name;
        auto session = auth.state.lock();
        ASSERT_TRUE(session.has_value());
        EXPECT_FALSE((*session)->access_token) << row.name;
        // The verifier outlives a failed code exchange as well: it is not used up before the
        // provider has answered.
        EXPECT_EQ((*session)->pkce_verifier, "the-verifier") << row.name;
    }
}

}  // namespace
}  // namespace pelmora
