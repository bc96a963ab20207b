#include "auth/token_reply_storage.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "auth/id_token.hpp"

namespace pelmora::auth {

void keep_tokens(AuthState& state, const TokenReply& reply) {
    state.access_token = reply.access_token;
    state.id_token = reply.id_token;
    state.refresh_token = reply.refresh_token;
    state.user_sub = extract_sub_from_id_token(reply.id_token);
}

void save_refresh_token(const AppHandle& app, const TokenReply& reply, const char* failure_line) {
    if (!reply.refresh_token || !app.secrets.save) return;
    auto saved = app.secrets.save(*reply.refresh_token);
    if (!saved) std::fputs(fmt::format(fmt::runtime(failure_line), saved.error().message).c_str(), stderr);
}

}  // namespace pelmora::auth
