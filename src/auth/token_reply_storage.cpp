#include "auth/token_reply_storage.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "auth/id_token.hpp"
#include "auth/kept_sign_in.hpp"
#include "auth/sign_in_texts.hpp"
#include "auth/stored_session.hpp"

namespace pelmora::auth {
namespace {

// False when the store refused the write.
bool save_secret(const SecretStore& store, const std::string& secret, const char* failure_line) {
    if (!store.save) return true;
    auto saved = store.save(secret);
    if (!saved) std::fputs(fmt::format(fmt::runtime(failure_line), saved.error().message).c_str(), stderr);
    return saved.has_value();
}

}  // namespace

void keep_tokens(AuthState& state, const TokenReply& reply) {
    state.access_token = reply.access_token;
    state.id_token = reply.id_token;
    state.refresh_token = reply.refresh_token;
    state.user_sub = extract_sub_from_id_token(reply.id_token);
}

void save_reply_secrets(const AppHandle& app, const TokenReply& reply, const char* refresh_failure_line) {
    // A signed-out writer's kept sign-in goes first, whole: a reply without a
    // refresh token would otherwise leave theirs beside this session's pair.
    // While the store refuses, nothing of this session is kept either.
    if (auto settled = settle_recorded_sign_out(app); !settled) {
        std::fputs(fmt::format(fmt::runtime(refresh_failure_line), settled.error().message).c_str(), stderr);
        return;
    }
    // A store that refused one write (a locked keyring whose unlock prompt
    // the writer dismissed) is not asked again in the same sign-in: each ask
    // would be one more prompt.
    if (reply.refresh_token && !save_secret(app.secrets, *reply.refresh_token, refresh_failure_line)) return;
    save_secret(app.stored_session, stored_session_text(reply.access_token, reply.id_token),
                texts::kSaveSessionFailedLine);
}

}  // namespace pelmora::auth
