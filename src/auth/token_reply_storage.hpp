// What a token reply leaves behind, the same after a browser sign-in and a
// refresh: its tokens in the session, its refresh token and its token pair in
// the secret store. Callers hold the secret lock around both, so a sign-out
// cannot fall between.
#pragma once

#include "auth/auth_state.hpp"
#include "auth/token_client.hpp"
#include "host/app_handle.hpp"

namespace pelmora::auth {

// Takes the reply's tokens and the subject of its ID token (none when it is
// unreadable) into the session; the call holds the session lock.
void keep_tokens(AuthState& state, const TokenReply& reply);

// Stores a refresh token the reply brought (without one the stored token
// stays) and the reply's token pair; after a refused write of the refresh
// token the pair is not tried. A failed write does not fail the sign-in or
// refresh, it only writes a line to stderr: for the refresh token
// `refresh_failure_line`, a format taking the store's message.
void save_reply_secrets(const AppHandle& app, const TokenReply& reply, const char* refresh_failure_line);

}  // namespace pelmora::auth
