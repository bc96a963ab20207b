// Browser sign-in end to end, through real sockets on the fixed port 9742,
// against a real OpenID Connect provider on 127.0.0.1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <future>
#include <thread>

#include "auth/id_token.hpp"
#include "local_identity_provider.hpp"
#include "raw_http_client.hpp"
#include "recording_app.hpp"
#include "scripted_browser.hpp"
#include "support/core_fixture.hpp"

namespace pelmora {
namespace {

using testing::call_command;
using testing::exchange_raw;
using testing::port_accepts;

// Drives the auth commands of a started core against the live provider and checks the replies, the
// recorded events and the state of port 9742. One provider serves the whole suite, while each test
// gets its own core and recorder. The core's open_url is replaced by a hook that logs the address
// and, depending on three flags, fails or signs in from another thread; a test sets those flags
// before calling auth_login. Since the port is fixed, two of these tests cannot listen at the same
// time on one machine.
class SignInFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { provider_ = new testing::LocalIdentityProvider(); }
    static void TearDownTestSuite() {
        delete provider_;
        provider_ = nullptr;
    }

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against port 0;
        // TearDown still runs.
        ASSERT_TRUE(provider_->running());
        started_ = testing::start_core([this](AppHandle& app) {
            app.settings.identity_provider_domain = provider_->domain();
            app.settings.oauth_client_id = testing::kProviderClientId;
            app.settings.analysis_service_base_url = "https://api.example.test";
            app.settings.identity_provider_ca_file = provider_->ca_file();
            testing::attach_recorder(app, recorder_);
            app.open_url = [this](const std::string& url, auto on_failure) -> Expected<void> {
                // Logged before the failure branches, so an address counts as opened even when the
                // browser then fails, and the size is 1 during the first call.
                opened_urls_.push_back(url);
                if (browser_cannot_start_) return make_error("Failed to execute child process “xdg-open”");
                if (browser_fails_first_ && opened_urls_.size() == 1) on_failure("xdg-open ended with status 4");
                if (browser_signs_in_) {
                    // The sign-in ends at the core's own listener, so it runs on its own thread
                    // and open_url returns without waiting for it. The url is copied because the
                    // reference may be gone by then.
                    browser_ = std::async(std::launch::async, [url] {
                        testing::ScriptedBrowser browser(provider_->ca_file());
                        return browser.sign_in(url, testing::kProviderLogin, testing::kProviderPassword);
                    });
                }
                return {};
            };
        });
    }

    void TearDown() override {
        // The browser may still be talking to the listener, so it finishes before the core goes
        // away. A test that called get() has left the future invalid, and waiting on that is not
        // allowed, hence the check.
        if (browser_.valid()) browser_.wait();
        started_.reset();
    }

    CoreState& core() { return *started_->core; }

    // Asks the provider how many token requests it has counted; -1 stands for no usable answer,
    // since an empty body from fetch() does not parse to an object.
    int token_requests() {
        auto reply = nlohmann::json::parse(fetch(provider_->base_url() + "/test/token-requests"), nullptr, false);
        return reply.is_object() ? reply.value("count", -1) : -1;
    }

    std::string fetch(const std::string& url) {
        CURL* curl = curl_easy_init();
        std::string body;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, provider_->ca_file().c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        // The plus turns the lambda into a plain function pointer; curl_easy_setopt takes variadic
        // arguments and could not convert it itself.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* target) {
            static_cast<std::string*>(target)->append(data, size * count);
            return size * count;
        });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        return body;
    }

    static testing::LocalIdentityProvider* provider_;
    std::shared_ptr<testing::Recorder> recorder_ = std::make_shared<testing::Recorder>();
    std::vector<std::string> opened_urls_;
    bool browser_signs_in_ = true;
    bool browser_fails_first_ = false;
    bool browser_cannot_start_ = false;
    std::future<testing::BrowserVisit> browser_;
    std::unique_ptr<testing::StartedCore> started_;
};

testing::LocalIdentityProvider* SignInFlow::provider_ = nullptr;

TEST_F(SignInFlow, SignsInRefreshesAndSignsOut) {
    auto login = call_command(core(), "auth_login");
    ASSERT_TRUE(login.ok) << login.body;
    ASSERT_EQ(opened_urls_.size(), 1u);
    // The reply is a JSON string, so the address is quoted and escaped the same way before
    // comparing.
    EXPECT_EQ(login.body, nlohmann::json(opened_urls_[0]).dump()) << "the reply is the address the browser opened";
    EXPECT_TRUE(opened_urls_[0].starts_with(provider_->base_url() + "/authorize?response_type=code&client_id="))
        << opened_urls_[0];

    auto events = recorder_->wait_for_events(1);
    ASSERT_EQ(events.size(), 1u) << "no event after the browser signed in";
    ASSERT_EQ(events[0].name, "auth-complete") << events[0].payload_json;
    // ordered_json keeps the order of the text, whereas json would sort the keys and hide a pair
    // sent in the wrong order.
    auto tokens = nlohmann::ordered_json::parse(events[0].payload_json);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens.begin().key(), "access_token");
    std::string id_token = tokens["id_token"];
    EXPECT_EQ(auth::extract_sub_from_id_token(id_token), testing::kProviderAccount);
    EXPECT_EQ(recorder_->wait_for_focus(1), 1);

    // Blocks until the browser has its last page, so the port check below runs after the callback
    // was answered.
    auto visit = browser_.get();
    ASSERT_TRUE(visit.ok) << visit.error;
    EXPECT_TRUE(visit.last_url.starts_with("http://localhost:9742/callback?code=")) << visit.last_url;
    EXPECT_NE(visit.last_page.find("<h2>Sign-in complete</h2>"), std::string::npos);
    EXPECT_FALSE(port_accepts(9742)) << "the listener stays open after the sign-in";

    // The state command must repeat the event's payload byte for byte, which covers key order too.
    EXPECT_EQ(call_command(core(), "get_auth_state").body, events[0].payload_json);
    auto manuscripts = call_command(core(), "get_manuscripts");
    EXPECT_TRUE(manuscripts.ok) << manuscripts.body;
    EXPECT_EQ(manuscripts.body, "[]");

    auto first_refresh_token = recorder_->secret();
    ASSERT_TRUE(first_refresh_token) << "the provider issued no refresh token";
    auto refreshed = call_command(core(), "auth_try_refresh");
    ASSERT_TRUE(refreshed.ok) << refreshed.body;
    auto renewed = nlohmann::json::parse(refreshed.body);
    EXPECT_NE(renewed["access_token"], tokens["access_token"]);
    EXPECT_EQ(auth::extract_sub_from_id_token(renewed["id_token"].get<std::string>()), testing::kProviderAccount);
    ASSERT_TRUE(recorder_->secret());
    EXPECT_NE(*recorder_->secret(), *first_refresh_token) << "the rotated refresh token was not stored";
    EXPECT_EQ(call_command(core(), "get_auth_state").body, refreshed.body);

    ASSERT_TRUE(call_command(core(), "auth_logout").ok);
    EXPECT_FALSE(recorder_->secret());
    EXPECT_EQ(call_command(core(), "get_manuscripts").body, "Not authenticated");
    EXPECT_EQ(call_command(core(), "auth_try_refresh").body, "No refresh token stored");
}

TEST_F(SignInFlow, AForgedCallbackNeverReachesTheProviderAndTheSignInGoesOn) {
    browser_signs_in_ = false;
    // The provider outlives single tests and so does its count, so this test compares against a
    // starting value rather than 0.
    int requests_before = token_requests();
    ASSERT_GE(requests_before, 0) << "the provider does not answer";
    ASSERT_TRUE(call_command(core(), "auth_login").ok);

    // Uses a state the core did not issue. The core must refuse before trading the code, which the
    // unchanged request count below shows.
    std::string forged = exchange_raw(9742, "GET /callback?code=stolen&state=forged HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(forged.starts_with("HTTP/1.1 400 Bad Request\r\n")) << forged;
    EXPECT_EQ(forged.find("Sign-in complete"), std::string::npos);
    auto events = recorder_->wait_for_events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "auth-error");
    EXPECT_EQ(events[0].payload_json, R"("CSRF state mismatch — possible CSRF attack")");
    EXPECT_EQ(token_requests(), requests_before);

    // Still waiting: a stray request is refused, a second sign-in replaces
    // the first one's listener instead of failing on the busy port.
    EXPECT_TRUE(exchange_raw(9742, "GET /favicon.ico HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 404 Not Found"));
    ASSERT_TRUE(call_command(core(), "auth_login").ok);
    // Still the one event from the forged callback: replacing the first sign-in reports nothing.
    EXPECT_EQ(recorder_->events_now().size(), 1u) << recorder_->events_now().back().payload_json;
    EXPECT_TRUE(port_accepts(9742));

    // Signing out ends the sign-in in progress and frees the port.
    ASSERT_TRUE(call_command(core(), "auth_logout").ok);
    EXPECT_FALSE(port_accepts(9742));
}

TEST_F(SignInFlow, ABrowserThatFailsIsReportedAndASecondSignInReplacesTheFirst) {
    browser_signs_in_ = false;
    browser_fails_first_ = true;
    // The hook calls on_failure yet still returns success, so auth_login succeeds and the failure
    // arrives as an event.
    ASSERT_TRUE(call_command(core(), "auth_login").ok);
    auto events = recorder_->wait_for_events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "auth-error");
    EXPECT_EQ(events[0].payload_json, R"("The browser could not be opened — xdg-open ended with status 4")");

    ASSERT_TRUE(call_command(core(), "auth_login").ok);
    ASSERT_EQ(opened_urls_.size(), 2u);
    testing::ScriptedBrowser late_browser(provider_->ca_file());
    // The first address carries the state of the replaced sign-in, so its callback meets the
    // second one's listener and fails the state check without ending the wait.
    auto first = late_browser.sign_in(opened_urls_[0], testing::kProviderLogin, testing::kProviderPassword);
    EXPECT_NE(first.last_page.find("<h2>Sign-in failed</h2>"), std::string::npos) << first.last_page;
    EXPECT_TRUE(port_accepts(9742)) << "the second sign-in no longer waits";

    testing::ScriptedBrowser browser(provider_->ca_file());
    auto second = browser.sign_in(opened_urls_[1], testing::kProviderLogin, testing::kProviderPassword);
    EXPECT_NE(second.last_page.find("<h2>Sign-in complete</h2>"), std::string::npos) << second.last_page;
    // The count is cumulative: the browser failure, the mismatch from the late first sign-in, then
    // the completion.
    events = recorder_->wait_for_events(3);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].payload_json, R"("CSRF state mismatch — possible CSRF attack")");
    EXPECT_EQ(events[2].name, "auth-complete");
}

TEST_F(SignInFlow, ABrowserThatCannotStartIsReportedAndTheAddressOpenedByHandSignsIn) {
    browser_signs_in_ = false;
    browser_cannot_start_ = true;
    auto login = call_command(core(), "auth_login");
    // The hook returns an error here, but the command still succeeds with the address, so that it
    // can be opened by hand.
    ASSERT_TRUE(login.ok) << login.body;
    auto events = recorder_->wait_for_events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "auth-error");
    EXPECT_EQ(events[0].payload_json, R"("The browser could not be opened — Failed to execute child process “xdg-open”")");

    testing::ScriptedBrowser by_hand(provider_->ca_file());
    // Parsing strips the JSON quotes and escapes from the reply to get the plain address.
    auto visit = by_hand.sign_in(nlohmann::json::parse(login.body).get<std::string>(), testing::kProviderLogin,
                                 testing::kProviderPassword);
    EXPECT_NE(visit.last_page.find("<h2>Sign-in complete</h2>"), std::string::npos) << visit.last_page;
    events = recorder_->wait_for_events(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "auth-complete");
}

TEST_F(SignInFlow, AProviderErrorEndsTheSignInWithItsText) {
    browser_signs_in_ = false;
    ASSERT_TRUE(call_command(core(), "auth_login").ok);
    // The %20 has to arrive decoded, as the space in "User cancelled". Unlike a callback with a
    // forged state, an error callback ends the wait and closes the listener.
    std::string reply =
        exchange_raw(9742, "GET /callback?error=access_denied&error_description=User%20cancelled HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 400 Bad Request\r\n")) << reply;
    auto events = recorder_->wait_for_events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload_json, R"("Auth0 error: access_denied — User cancelled")");
    EXPECT_FALSE(port_accepts(9742));
}

TEST_F(SignInFlow, ATakenPortIsReportedAndTheBrowserStillOpens) {
    browser_signs_in_ = false;
    asio::io_context context;
    // Holds the port on loopback until the test ends, so the core's own bind fails with the
    // address in use.
    asio::ip::tcp::acceptor squatter(context, {asio::ip::address_v4::loopback(), 9742});
    // The command and the browser go on regardless; the lost listener shows up as an event.
    auto login = call_command(core(), "auth_login");
    EXPECT_TRUE(login.ok);
    EXPECT_EQ(opened_urls_.size(), 1u);
    auto events = recorder_->wait_for_events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "auth-error");
    EXPECT_EQ(events[0].payload_json, R"("Failed to start auth listener on :9742 — Address already in use")");
}

}  // namespace
}  // namespace pelmora
