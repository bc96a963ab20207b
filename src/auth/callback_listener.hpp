// The loopback HTTP listener that receives the browser's redirect at the end
// of a browser sign-in. It serves each connection with a short read limit,
// answers requests that are no sign-in answer (a favicon, a browser's
// pre-connect) with 404 and keeps listening, and stops at the sign-in's
// answer or when its wait limit passes. Its own thread runs it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "common/expected.hpp"

namespace pelmora::auth {

enum class CallbackPage {
    SignInComplete,  // the fixed "Sign-in complete" page, which closes its tab
    SignInFailed,    // a short page that sends the writer back to the app
    NotFound,        // 404: not a sign-in answer
};

struct ListenerVerdict {
    CallbackPage page = CallbackPage::NotFound;
    bool stop_listening = false;  // the sign-in's answer arrived: close the port
    bool complete = false;        // hand the request's target to `complete`
};

struct ListenerHooks {
    // Judges one request by its target (the path with its query). Runs on
    // the listener's thread while it holds its own lock.
    std::function<ListenerVerdict(const std::string& target)> judge;
    // Runs after the reply was written, for a request judged `complete`.
    std::function<void(const std::string& target)> complete;
    // Runs once when the listener stops without an answer: its wait limit
    // passed, or accepting connections failed.
    std::function<void(const Error& error)> ended_without_answer;
};

class CallbackListener {
public:
    // Binds 127.0.0.1:`port` (0: any free port) and starts listening. Fails
    // with "Failed to start auth listener on :9742 — {}" and the system's text.
    static Expected<std::shared_ptr<CallbackListener>> start(unsigned short port,
                                                             std::chrono::steady_clock::duration wait_limit,
                                                             ListenerHooks hooks);

    // Closes the port and waits for the listener's thread.
    ~CallbackListener();
    CallbackListener(const CallbackListener&) = delete;
    CallbackListener& operator=(const CallbackListener&) = delete;

    unsigned short port() const;

    struct Impl;

private:
    explicit CallbackListener(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The exact reply of each page, status line to body.
std::string http_reply_for(CallbackPage page);

}  // namespace pelmora::auth
