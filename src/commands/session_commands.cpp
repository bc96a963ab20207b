#include "commands/session_commands.hpp"

#include "auth/id_token.hpp"

namespace pelmora {

Expected<AuthStateInfo> get_auth_state(AuthStateWrapper& auth) {
    auto session = auth.state.lock();
    if (!session) return session.error();
    return AuthStateInfo{(*session)->access_token, (*session)->id_token};
}

Expected<void> auth_restore_session(AuthStateWrapper& auth, const std::string& access_token,
                                    const std::string& id_token) {
    auto subject = extract_sub_from_id_token(id_token);
    auto session = auth.state.lock();
    if (!session) return session.error();
    // An unreadable ID token clears a subject that was there.
    (*session)->user_sub = std::move(subject);
    (*session)->access_token = access_token;
    (*session)->id_token = id_token;
    return {};
}

Expected<void> auth_logout(const AppHandle& app, AuthStateWrapper& auth) {
    {
        auto session = auth.state.lock();
        if (!session) return session.error();
        **session = AuthState{};
    }
    // Every outcome of the removal is ignored: signing out always succeeds.
    if (app.secrets.remove) (void)app.secrets.remove();
    return {};
}

}  // namespace pelmora
