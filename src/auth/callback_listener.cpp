/*
 * Serves a loopback port from one thread until a request is judged to be the sign-in's answer,
 * accepting fails or the time limit passes. A connection is read up to its blank line, reduced to
 * its target, judged through the caller's hooks, answered with a fixed page and closed. The accept
 * loop, the deadline and the connections share the listening flag: whichever clears it first
 * settles the outcome.
 */
#include "auth/callback_listener.hpp"

#include <fmt/format.h>

#include <asio/ip/tcp.hpp>
#include <asio/io_context.hpp>
#include <asio/read_until.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <mutex>
#include <thread>

#include "auth/sign_in_texts.hpp"

namespace pelmora::auth {
namespace {

using Clock = std::chrono::steady_clock;
using asio::ip::tcp;

// Caps the buffered request; a head that fills it without a blank line ends the read with an
// error.
constexpr size_t kRequestLimitBytes = 8192;
// A connection that has not sent its request head by then is dropped; a
// browser's idle pre-connect must not hold anything up.
constexpr auto kRequestReadLimit = std::chrono::seconds(10);

constexpr const char* kSignInCompletePage =
    "<html><head><meta charset='utf-8'><style>body{font-family:sans-serif;text-align:center;padding:80px;"
    "color:#333}p{color:#888;font-size:14px}</style><script>setTimeout(()=>window.close(),2500)</script>"
    "</head><body><h2>Sign-in complete</h2><p>Returning to Pelmora&hellip;</p></body></html>";

constexpr const char* kSignInFailedPage =
    "<html><head><meta charset='utf-8'><style>body{font-family:sans-serif;text-align:center;padding:80px;"
    "color:#333}p{color:#888;font-size:14px}</style></head><body><h2>Sign-in failed</h2>"
    "<p>Return to Pelmora and try again.</p></body></html>";

constexpr const char* kNotFoundPage = "Not Found";

std::string reply_with(const char* status, const char* content_type, std::string_view body) {
    return fmt::format("HTTP/1.1 {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status,
                       content_type, body.size(), body);
}

// The second white-space separated piece of the request: the target.
std::string request_target(std::string_view request) {
    auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t index = 0;
    auto skip = [&](bool spaces) {
        while (index < request.size() && is_space(request[index]) == spaces) ++index;
    };
    // For "GET /callback?code=a HTTP/1.1" the skips stop at 0, 3, 4 and 20, leaving
    // "/callback?code=a"; a lone "GET" leaves nothing and yields "/".
    skip(true);
    skip(false);
    skip(true);
    size_t start = index;
    skip(false);
    if (start == index) return "/";
    return std::string(request.substr(start, index - start));
}

}  // namespace

std::string http_reply_for(CallbackPage page) {
    switch (page) {
        case CallbackPage::SignInComplete: return reply_with("200 OK", "text/html; charset=utf-8", kSignInCompletePage);
        case CallbackPage::SignInFailed:
            return reply_with("400 Bad Request", "text/html; charset=utf-8", kSignInFailedPage);
        case CallbackPage::NotFound: break;
    }
    return reply_with("404 Not Found", "text/plain; charset=utf-8", kNotFoundPage);
}

struct CallbackListener::Impl {
    // Handlers share ownership, so both strings outlive the asynchronous read and write that use
    // them as buffers. The socket must stay declared before the timer, which takes its executor.
    struct Connection {
        explicit Connection(tcp::socket accepted) : socket(std::move(accepted)), read_timer(socket.get_executor()) {}
        tcp::socket socket;
        asio::steady_timer read_timer;
        std::string request;
        std::string reply;
    };

    Impl(Clock::duration limit, ListenerHooks listener_hooks) : wait_limit(limit), hooks(std::move(listener_hooks)) {}

    // Each accepted connection queues the next accept; closing the acceptor ends the chain with
    // operation_aborted.
    void accept_next() {
        acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (error == asio::error::connection_aborted) return accept_next();
            if (error) {
                // False once an answer or the deadline has ended the listening; the error is then
                // not reported.
                if (stop_if_listening()) {
                    hooks.ended_without_answer(
                        make_error(fmt::format(fmt::runtime(texts::kAcceptFailed), error.message())));
                }
                return;
            }
            serve(std::make_shared<Connection>(std::move(socket)));
            accept_next();
        });
    }

    void serve(const std::shared_ptr<Connection>& connection) {
        connection->read_timer.expires_after(kRequestReadLimit);
        // Closing the socket makes the pending read finish with an error, so its handler still
        // runs. A cancelled wait arrives here with an error and does nothing.
        connection->read_timer.async_wait([connection](const asio::error_code& error) {
            if (!error) connection->socket.close();
        });
        asio::async_read_until(connection->socket, asio::dynamic_buffer(connection->request, kRequestLimitBytes),
                               "\r\n\r\n", [this, connection](const asio::error_code&, size_t) {
                                   connection->read_timer.cancel();
                                   // Whatever arrived is judged, a full head or not; a
                                   // connection that sent nothing is simply closed.
                                   if (connection->request.empty()) return connection->socket.close();
                                   answer(connection);
                               });
    }

    void answer(const std::shared_ptr<Connection>& connection) {
        std::string target = request_target(connection->request);
        // Left as it is, this answers 404 and changes nothing: the case of a connection accepted
        // before the port closed.
        ListenerVerdict verdict;
        {
            // Judging and stopping share one lock, so no request is judged after the one that
            // stopped the listening. The judge may take the session's state lock here but not
            // listener_mutex, which comes earlier in the lock order.
            std::scoped_lock lock(mutex);
            if (listening) {
                verdict = hooks.judge(target);
                if (verdict.stop_listening) stop_locked();
            }
        }
        connection->reply = http_reply_for(verdict.page);
        asio::async_write(connection->socket, asio::buffer(connection->reply),
                          [this, connection, verdict, target](const asio::error_code&, size_t) {
                              // A failed write changes nothing: the browser may be gone.
                              asio::error_code ignored;
                              connection->socket.shutdown(tcp::socket::shutdown_both, ignored);
                              connection->socket.close(ignored);
                              if (verdict.complete) hooks.complete(target);
                          });
    }

    void watch_deadline() {
        deadline_timer.expires_after(wait_limit);
        deadline_timer.async_wait([this](const asio::error_code& error) {
            // An expiry already queued when the timer is cancelled arrives without an error; the
            // cleared flag then stops it.
            if (error || !stop_if_listening()) return;
            hooks.ended_without_answer(make_error(texts::kListenerTimedOut));
        });
    }

    bool stop_if_listening() {
        std::scoped_lock lock(mutex);
        if (!listening) return false;
        stop_locked();
        return true;
    }

    // Closing the acceptor frees the port at once; connections being served
    // finish on their own.
    void stop_locked() {
        // The caller holds the mutex. With the accept and the deadline gone, run() returns once
        // the last connection is finished.
        listening = false;
        asio::error_code ignored;
        acceptor.close(ignored);
        deadline_timer.cancel();
    }

    // Declared first to be destroyed last, after the acceptor and the timer that use it.
    asio::io_context context;
    tcp::acceptor acceptor{context};
    asio::steady_timer deadline_timer{context};
    Clock::duration wait_limit;
    ListenerHooks hooks;
    std::mutex mutex;  // guards: listening, and the acceptor's closing
    bool listening = true;
    unsigned short bound_port = 0;
    std::thread thread;
};

Expected<std::shared_ptr<CallbackListener>> CallbackListener::start(unsigned short port, Clock::duration wait_limit,
                                                                    ListenerHooks hooks) {
    auto impl = std::make_unique<Impl>(wait_limit, std::move(hooks));
    asio::error_code error;
    tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    auto& acceptor = impl->acceptor;
    acceptor.open(endpoint.protocol(), error);
    // Has to be set before bind to take effect; on POSIX systems it lets a port be bound again
    // while earlier connections on it still linger.
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (!error) impl->bound_port = acceptor.local_endpoint(error).port();
    if (error) return make_error(fmt::format(fmt::runtime(texts::kListenerBindFailed), error.message()));

    // Both must be queued before the thread starts, since run() returns at once when it has no
    // work.
    impl->accept_next();
    impl->watch_deadline();
    // The Impl stays at this address when its owner moves into the listener, so the thread can
    // keep the plain pointer.
    Impl* running = impl.get();
    impl->thread = std::thread([running] { running->context.run(); });
    return std::shared_ptr<CallbackListener>(new CallbackListener(std::move(impl)));
}

CallbackListener::CallbackListener(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

CallbackListener::~CallbackListener() {
    // Handlers still waiting are dropped, not run; one in progress finishes before the join. The
    // last owner must let go on another thread, as a thread cannot join itself.
    impl_->context.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

unsigned short CallbackListener::port() const { return impl_->bound_port; }


}  // namespace pelmora::auth
