// The session: tokens of the signed-in writer, the values of a browser sign-in
// in progress, and the writer's subject, behind a poisonable lock.
#pragma once

#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/poisonable.hpp"

namespace pelmora {

struct AuthState {
    std::optional<std::string> access_token;
    std::optional<std::string> id_token;
    std::optional<std::string> refresh_token;
    std::optional<std::string> pkce_verifier;
    std::optional<std::string> csrf_state;
    std::optional<std::string> user_sub;
};

struct AuthStateWrapper {
    Poisonable<AuthState> state;  // never held across a network or secret-store wait
};

// The signed-in user's subject, or "Not authenticated". Holds the session
// lock only while copying.
Expected<std::string> require_user_sub(AuthStateWrapper& auth);

}  // namespace pelmora
