// The loopback listener on a free port: what it answers, when it stops.
#include "auth/callback_listener.hpp"

#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "raw_http_client.hpp"

namespace pelmora::auth {
namespace {

using namespace std::chrono_literals;
using testing::exchange_raw;
using testing::port_accepts;

// Judges "/ok…" as the sign-in's answer, "/bad…" as a rejected callback that
// keeps the wait going, anything else as no callback at all.
struct ListenerProbe {
    // Guards the vectors and `ended_at`, which the hooks write while a test waits for them.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> judged;
    std::vector<std::string> completed;
    std::vector<std::string> ended;
    std::chrono::steady_clock::time_point ended_at;

    // The hooks keep a pointer to this probe, so it must outlive the listener. Each test declares
    // the probe first and so destroys it last.
    ListenerHooks hooks() {
        ListenerHooks hooks;
        // The first flag of a verdict ends the wait and the second passes the target on to
        // `complete`. "/bad" sets only the second: it is reported, but the port stays open.
        hooks.judge = [this](const std::string& target) {
            std::scoped_lock lock(mutex);
            judged.push_back(target);
            if (target.starts_with("/ok")) return ListenerVerdict{CallbackPage::SignInComplete, true, true};
            if (target.starts_with("/bad")) return ListenerVerdict{CallbackPage::SignInFailed, false, true};
            return ListenerVerdict{CallbackPage::NotFound, false, false};
        };
        hooks.complete = [this](const std::string& target) {
            std::scoped_lock lock(mutex);
            completed.push_back(target);
            changed.notify_all();
        };
        hooks.ended_without_answer = [this](const Error& error) {
            std::scoped_lock lock(mutex);
            ended.push_back(error.message);
            ended_at = std::chrono::steady_clock::now();
            changed.notify_all();
        };
        return hooks;
    }

    // The predicate runs with the mutex held, so it may read the vectors directly and must not
    // lock again. A change made before the wait begins is still seen, because the predicate is
    // tested first. The result is false if nothing fits within 10 seconds.
    template <typename Predicate>
    bool wait_until(Predicate predicate) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, predicate);
    }
};

// Port 0 lets the system pick a free one, so runs do not collide. The default limit of 60 seconds
// lies well beyond the probe's 10, so a slow test does not run into the listener's own timeout. On
// failure the result is null, which callers must check.
std::shared_ptr<CallbackListener> start_listener(ListenerProbe& probe, std::chrono::milliseconds limit = 60s) {
    auto listener = CallbackListener::start(0, limit, probe.hooks());
    if (!listener) ADD_FAILURE() << listener.error().message;
    return listener ? *listener : nullptr;
}

TEST(CallbackListener, AnswersTheSignInWithTheFixedPageAndClosesThePort) {
    ListenerProbe probe;
    auto listener = start_listener(probe);
    ASSERT_TRUE(listener);
    auto reply = exchange_raw(listener->port(), "GET /ok?code=abc&state=S HTTP/1.1\r\nHost: localhost\r\n\r\n");
    const std::string page =
        "<html><head><meta charset='utf-8'><style>body{font-family:sans-serif;text-align:center;padding:80px;"
        "color:#333}p{color:#888;font-size:14px}</style><script>setTimeout(()=>window.close(),2500)</script>"
        "</head><body><h2>Sign-in complete</h2><p>Returning to Pelmora&hellip;</p></body></html>";
    // Ties the page to the literal Content-Length of 286 expected below; whoever edits the page
    // has to change both.
    ASSERT_EQ(page.size(), 286u);
    EXPECT_EQ(reply,
              "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 286\r\n"
              "Connection: close\r\n\r\n" +
                  page);
    // The browser's reply may arrive before the `complete` hook has run, so its record has to be
    // waited for.
    ASSERT_TRUE(probe.wait_until([&] { return !probe.completed.empty(); }));
    EXPECT_EQ(probe.completed, std::vector<std::string>{"/ok?code=abc&state=S"});
    // The listener object still exists here: the port is closed by the accepted answer, not by
    // destruction.
    EXPECT_FALSE(port_accepts(listener->port()));
}

TEST(CallbackListener, StrayRequestsGetNotFoundAndTheWaitGoesOn) {
    ListenerProbe probe;
    auto listener = start_listener(probe);
    ASSERT_TRUE(listener);
    // A browser's idle pre-connect, held open while the other requests run.
    asio::io_context context;
    // This connection never sends a byte. A listener that served one connection to its end before
    // taking the next would hang on it, and the rows below would get no reply.
    asio::ip::tcp::socket idle(context);
    idle.connect({asio::ip::address_v4::loopback(), listener->port()});

    struct Case {
        const char* name;
        std::string request;
        std::string reply_start;  // empty: the connection is closed without a reply
    } cases[] = {
        {"favicon", "GET /favicon.ico HTTP/1.1\r\nHost: localhost\r\n\r\n", "HTTP/1.1 404 Not Found\r\n"},
        {"no query", "GET /callback HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n"},
        {"head cut short", "GET /favicon.ico HTTP/1.1\r\n", "HTTP/1.1 404 Not Found\r\n"},
        {"empty connection", "", ""},
        {"rejected callback", "GET /bad?code=c&state=forged HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
    };
    for (const auto& row : cases) {
        asio::io_context client_context;
        asio::ip::tcp::socket client(client_context);
        client.connect({asio::ip::address_v4::loopback(), listener->port()});
        asio::write(client, asio::buffer(row.request));
        // Ends the sending side only, so the reply can still be read. The rows with a cut or empty
        // head depend on it: they never send the blank line that ends a head, and the end of input
        // is what tells the listener to stop reading.
        client.shutdown(asio::ip::tcp::socket::shutdown_send);
        std::string reply;
        asio::error_code error;
        // Reads until the listener closes the connection. End of file is the normal outcome here,
        // and taking it as an error code keeps it from being thrown.
        asio::read(client, asio::dynamic_buffer(reply), error);
        EXPECT_EQ(reply.substr(0, row.reply_start.size()), row.reply_start) << row.name;
        // The prefix check above passes for any reply when the expected start is empty, so silence
        // needs a check of its own.
        if (row.reply_start.empty()) EXPECT_EQ(reply, "") << row.name;
        EXPECT_TRUE(port_accepts(listener->port())) << row.name;
    }
    auto reply = exchange_raw(listener->port(), "GET /ok?code=c&state=S HTTP/1.1\r\n\r\n");
    EXPECT_EQ(reply.substr(0, 15), "HTTP/1.1 200 OK");
    // Two targets arrive, the rejected callback and the real one. The requests answered with 404
    // are not passed on.
    ASSERT_TRUE(probe.wait_until([&] { return probe.completed.size() == 2; }));
    EXPECT_EQ(probe.completed, (std::vector<std::string>{"/bad?code=c&state=forged", "/ok?code=c&state=S"}));
    EXPECT_TRUE(probe.ended.empty());
}

TEST(CallbackListener, GivesUpAfterItsWaitLimit) {
    ListenerProbe probe;
    // Taken before the listener starts, so the measured span cannot come out shorter than the
    // limit.
    auto started = std::chrono::steady_clock::now();
    auto listener = start_listener(probe, 500ms);
    ASSERT_TRUE(listener);
    ASSERT_TRUE(probe.wait_until([&] { return !probe.ended.empty(); }));
    EXPECT_GE(probe.ended_at - started, 500ms);
    // The text is fixed and does not follow the limit passed in, which is 500 ms here.
    EXPECT_EQ(probe.ended, std::vector<std::string>{
                               "Sign-in timed out — no answer from the browser within 5 minutes. Please try again."});
    EXPECT_FALSE(port_accepts(listener->port()));
    EXPECT_TRUE(probe.completed.empty());
}

TEST(CallbackListener, ATakenPortFailsWithTheBindText) {
    ListenerProbe probe;
    auto first = start_listener(probe);
    ASSERT_TRUE(first);
    // Binds the number the first listener still holds. The text expected below names :9742
    // whatever port was asked for.
    auto second = CallbackListener::start(first->port(), 60s, probe.hooks());
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error().message, "Failed to start auth listener on :9742 — Address already in use");
}

TEST(CallbackListener, ClosingItFreesThePortAtOnce) {
    ListenerProbe probe;
    auto listener = start_listener(probe);
    ASSERT_TRUE(listener);
    // Read now, because the listener is gone after the reset.
    unsigned short port = listener->port();
    listener.reset();
    EXPECT_FALSE(port_accepts(port));
    // Binding the same number again shows that it is really free, not merely refusing connections.
    auto again = CallbackListener::start(port, 60s, probe.hooks());
    EXPECT_TRUE(again.has_value());
}

}  // namespace
}  // namespace pelmora::auth
