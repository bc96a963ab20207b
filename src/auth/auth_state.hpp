// The session: tokens of the signed-in writer, the values of a browser sign-in
// in progress, and the writer's subject, behind a poisonable lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/poisonable.hpp"

namespace pelmora::auth {

class CallbackListener;

struct AuthState {
    std::optional<std::string> access_token;
    std::optional<std::string> id_token;
    std::optional<std::string> refresh_token;
    std::optional<std::string> pkce_verifier;
    std::optional<std::string> csrf_state;
    std::optional<std::string> user_sub;
    // Counts sign-outs. A refresh that started before one must not sign the
    // writer back in when its reply comes later.
    std::uint64_t sign_out_count = 0;
};

// Lock order, where more than one is held: refresh_mutex, then secret_mutex,
// then state; listener_mutex, then the listener's own, then state. The state
// lock is never held across a network or secret-store wait.
struct AuthStateWrapper {
    Poisonable<AuthState> state;
    // Held for a whole token refresh: two refreshes never race, so a rotated
    // refresh token is never replaced by the older one it rotated.
    std::mutex refresh_mutex;
    // Held while a sign-in or refresh stores its tokens and writes the secret
    // store, and while sign-out removes the secret: a sign-out that comes
    // between the two can neither be undone nor leave a stale secret behind.
    std::mutex secret_mutex;
    std::mutex listener_mutex;  // guards: listener
    // The loopback listener of the browser sign-in in progress, if any.
    std::shared_ptr<CallbackListener> listener;
};

// The signed-in user's subject, or "Not authenticated". Holds the session
// lock only while copying.
Expected<std::string> require_user_sub(AuthStateWrapper& auth);

}  // namespace pelmora::auth
