#include "auth/sign_in.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>

#include "auth/callback_listener.hpp"
#include "auth/callback_url.hpp"
#include "auth/sign_in_texts.hpp"
#include "auth/sign_in_values.hpp"
#include "auth/token_client.hpp"
#include "auth/token_reply_storage.hpp"
#include "common/json_text.hpp"

namespace pelmora::auth {
namespace {

void report_failure(const AppHandle& app, const char* stderr_line, const Error& error) {
    std::fputs(fmt::format(fmt::runtime(stderr_line), error.message).c_str(), stderr);
    // The text may carry bytes of the callback URL that are no UTF-8 (an
    // escaped "error" value); they are replaced, so the event always goes out.
    if (app.emit_event) {
        app.emit_event("auth-error", write_json(nlohmann::json(error.message)));
    }
}

// Only a request that answers the sign-in in progress ends the wait: a stray
// or forged callback gets a failure page and is reported, but the writer can
// still finish in the browser.
ListenerVerdict judge_callback(AuthStateWrapper& auth, const std::string& target) {
    if (!is_provider_answer(target)) return {CallbackPage::NotFound, false, false};
    auto params = parse_callback_url(target);
    if (!params) return {CallbackPage::SignInFailed, true, true};  // the provider reported a failure
    auto session = auth.state.lock();
    if (!session) return {CallbackPage::SignInFailed, true, true};
    const AuthState& state = **session;
    bool answers_this_sign_in =
        state.pkce_verifier && state.csrf_state && states_equal(*state.csrf_state, params->state);
    if (answers_this_sign_in) return {CallbackPage::SignInComplete, true, true};
    return {CallbackPage::SignInFailed, false, true};
}

ListenerHooks hooks_for(const AppHandle& app, AuthStateWrapper& auth) {
    ListenerHooks hooks;
    hooks.judge = [&auth](const std::string& target) { return judge_callback(auth, target); };
    hooks.complete = [app, &auth](const std::string& target) {
        run_in_background(app, [app, &auth, url = kCallbackUrlBase + target] {
            auto completed = handle_callback(app, auth, url);
            if (!completed) report_failure(app, texts::kListenerErrorLine, completed.error());
        });
    };
    hooks.ended_without_answer = [app](const Error& error) {
        report_failure(app, texts::kListenerErrorLine, error);
    };
    return hooks;
}

}  // namespace

void listen_for_callback(const AppHandle& app, AuthStateWrapper& auth, std::chrono::steady_clock::duration wait_limit) {
    std::optional<Error> bind_failure;
    {
        std::scoped_lock lock(auth.listener_mutex);
        // Ends the earlier listener and frees the port before binding it again.
        // Its thread never takes this lock, so joining it here cannot wait on us.
        auth.listener.reset();
        auto started = CallbackListener::start(kLoopbackPort, wait_limit, hooks_for(app, auth));
        if (started) {
            auth.listener = std::move(*started);
        } else {
            bind_failure = started.error();
        }
    }
    if (bind_failure) report_failure(app, texts::kListenerErrorLine, *bind_failure);
}

void report_browser_failure(const AppHandle& app, const std::string& opener_message) {
    report_failure(app, texts::kBrowserErrorLine,
                    make_error(fmt::format(fmt::runtime(texts::kBrowserNotOpened), opener_message)));
}

void close_sign_in_listener(AuthStateWrapper& auth) {
    std::shared_ptr<CallbackListener> closing;
    {
        std::scoped_lock lock(auth.listener_mutex);
        closing = std::move(auth.listener);
    }
}

Expected<void> handle_callback(const AppHandle& app, AuthStateWrapper& auth, const std::string& callback_url) {
    auto params = parse_callback_url(callback_url);
    if (!params) return params.error();

    std::string verifier;
    std::string stored_state;
    {
        auto session = auth.state.lock();
        if (!session) return session.error();
        if (!(*session)->pkce_verifier) return make_error(texts::kNoCodeVerifier);
        if (!(*session)->csrf_state) return make_error(texts::kNoCsrfState);
        verifier = *(*session)->pkce_verifier;
        stored_state = *(*session)->csrf_state;
    }
    // A mismatch never reaches the identity provider.
    if (!states_equal(stored_state, params->state)) return make_error(texts::kStateMismatch);

    auto reply = exchange_code(app.settings, params->code, verifier);
    if (!reply) return reply.error();

    {
        // The session and the secret store change together, so a sign-out
        // cannot fall between them and leave a secret behind.
        std::scoped_lock secret_lock(auth.secret_mutex);
        {
            auto session = auth.state.lock();
            if (!session) return session.error();
            AuthState& state = **session;
            // A sign-out or a newer sign-in while the code was exchanged ends
            // this one: it must not sign the writer (back) in.
            bool still_current = state.pkce_verifier == verifier && state.csrf_state &&
                                 states_equal(*state.csrf_state, stored_state);
            if (!still_current) return make_error(texts::kSignInSuperseded);
            keep_tokens(state, *reply);
            state.pkce_verifier.reset();
            state.csrf_state.reset();
        }
        save_reply_secrets(app, *reply, texts::kSaveFailedLine);
    }

    nlohmann::ordered_json tokens;
    tokens["access_token"] = reply->access_token;
    tokens["id_token"] = reply->id_token;
    if (app.emit_event) app.emit_event("auth-complete", write_json(tokens));
    if (app.focus_main_window) app.focus_main_window();
    return {};
}

void report_callback_failure(const AppHandle& app, const Error& error) {
    report_failure(app, texts::kCallbackErrorLine, error);
}

void complete_sign_in_task(const AppHandle& app, AuthStateWrapper& auth, std::string callback_url) {
    run_in_background(app, [app, &auth, url = std::move(callback_url)] {
        auto completed = handle_callback(app, auth, url);
        if (!completed) report_callback_failure(app, completed.error());
    });
}

}  // namespace pelmora::auth
