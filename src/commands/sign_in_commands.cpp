// auth_login starts a browser sign-in; auth_try_refresh renews the session
// from the refresh token in the secret store.
#include <mutex>

#include "auth/authorize_url.hpp"
#include "auth/kept_sign_in.hpp"
#include "auth/sign_in.hpp"
#include "auth/sign_in_texts.hpp"
#include "auth/sign_in_values.hpp"
#include "auth/token_client.hpp"
#include "auth/token_reply_storage.hpp"
#include "commands/session_commands.hpp"

namespace pelmora {

Expected<std::string> auth_login(const AppHandle& app, auth::AuthStateWrapper& auth) {
    auto values = auth::make_sign_in_values();
    if (!values) return values.error();
    std::string authorize_url = auth::build_authorize_url(app.settings, values->code_challenge, values->state);
    {
        auto session = auth.state.lock();
        if (!session) return session.error();
        // Replaces the values of an earlier sign-in still in progress.
        (*session)->pkce_verifier = std::move(values->code_verifier);
        (*session)->csrf_state = std::move(values->state);
    }
    // The listener is up before the browser is asked to open the page.
    auth::listen_for_callback(app, auth);
    auto opened =
        app.open_url(authorize_url, [app](const std::string& message) { auth::report_browser_failure(app, message); });
    // A browser that never started fails the same way as one that ended at
    // once: the writer is told, and the address still serves by hand.
    if (!opened) auth::report_browser_failure(app, opened.error().message);
    return authorize_url;
}

Expected<AuthStateInfo> auth_try_refresh(const AppHandle& app, auth::AuthStateWrapper& auth) {
    // One refresh at a time: a second one waits, then reads the token that
    // the first one rotated in.
    std::scoped_lock refresh_lock(auth.refresh_mutex);
    std::uint64_t sign_outs_at_start;
    {
        auto session = auth.state.lock();
        if (!session) return session.error();
        sign_outs_at_start = (*session)->sign_out_count;
    }

    {
        // A signed-out writer's refresh token is removed, never used.
        std::scoped_lock secret_lock(auth.secret_mutex);
        auto settled = auth::settle_recorded_sign_out(app);
        if (!settled) return settled.error();
    }
    if (!app.secrets.load) return make_error(auth::texts::kNoRefreshTokenStored);
    auto stored = app.secrets.load();
    if (!stored) return stored.error();
    if (!*stored) return make_error(auth::texts::kNoRefreshTokenStored);

    auto reply = auth::refresh_access_token(app.settings, **stored);
    if (!reply) return reply.error();

    std::scoped_lock secret_lock(auth.secret_mutex);
    {
        auto session = auth.state.lock();
        if (!session) return session.error();
        auth::AuthState& state = **session;
        if (state.sign_out_count != sign_outs_at_start) return make_error(auth::texts::kSignedOutDuringRefresh);
        // The verifier and state of a browser sign-in in progress stay.
        auth::keep_tokens(state, *reply);
    }
    // Without a rotated token the stored one stays valid and stays stored.
    auth::save_reply_secrets(app, *reply, auth::texts::kSaveRotatedFailedLine);
    return AuthStateInfo{reply->access_token, reply->id_token};
}

}  // namespace pelmora
