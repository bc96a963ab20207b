#include "commands/session_commands.hpp"

#include <fmt/format.h>

#include <mutex>

#include "auth/id_token.hpp"
#include "auth/kept_sign_in.hpp"
#include "auth/sign_in.hpp"
#include "auth/sign_in_texts.hpp"
#include "auth/stored_session.hpp"

namespace pelmora {

Expected<AuthStateInfo> get_auth_state(auth::AuthStateWrapper& auth) {
    auto session = auth.state.lock();
    if (!session) return session.error();
    return AuthStateInfo{(*session)->access_token, (*session)->id_token};
}

Expected<void> auth_restore_session(auth::AuthStateWrapper& auth, const std::string& access_token,
                                    const std::string& id_token) {
    auto subject = auth::extract_sub_from_id_token(id_token);
    auto session = auth.state.lock();
    if (!session) return session.error();
    // An unreadable ID token clears a subject that was there.
    (*session)->user_sub = std::move(subject);
    (*session)->access_token = access_token;
    (*session)->id_token = id_token;
    return {};
}

Expected<void> auth_logout(const AppHandle& app, auth::AuthStateWrapper& auth) {
    {
        auto session = auth.state.lock();
        if (!session) return session.error();
        // Counted, so that a refresh already on its way cannot sign back in.
        auth::AuthState signed_out;
        signed_out.sign_out_count = (*session)->sign_out_count + 1;
        **session = std::move(signed_out);
    }
    // No sign-in is in progress any more; a late callback finds the port closed.
    auth::close_sign_in_listener(auth);
    // Taken after a sign-in or refresh has stored its secret, never between
    // its session update and its write. The session has ended whatever the
    // store answers; a failed removal is still reported, since the tokens
    // it keeps stay on disk (a missing item is no failure), and the sign-out
    // stays on record so that no later start adopts them.
    std::scoped_lock secret_lock(auth.secret_mutex);
    auto forgotten = auth::forget_kept_sign_in(app);
    if (!forgotten) {
        const Error& failure = forgotten.error();
        return make_error(fmt::format(fmt::runtime(auth::texts::kSignOutKeptTokens), failure.message), failure.kind);
    }
    return {};
}

Expected<AuthStateInfo> auth_read_stored_session(const AppHandle& app, auth::AuthStateWrapper& auth) {
    {
        // A signed-out writer's kept sign-in is removed, never read.
        std::scoped_lock secret_lock(auth.secret_mutex);
        auto settled = auth::settle_recorded_sign_out(app);
        if (!settled) return settled.error();
    }
    if (!app.stored_session.load) return AuthStateInfo{};
    auto stored = app.stored_session.load();
    if (!stored) return stored.error();
    if (!*stored) return AuthStateInfo{};
    return auth::read_stored_session_text(**stored);
}

}  // namespace pelmora
