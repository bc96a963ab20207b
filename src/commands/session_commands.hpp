// The synchronous session commands and the sign-in commands.
#pragma once

#include <string>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"
#include "host/app_handle.hpp"
#include "models/records.hpp"

namespace pelmora {

Expected<AuthStateInfo> get_auth_state(auth::AuthStateWrapper& auth);
Expected<void> auth_restore_session(auth::AuthStateWrapper& auth, const std::string& access_token,
                                    const std::string& id_token);
Expected<void> auth_logout(const AppHandle& app, auth::AuthStateWrapper& auth);
// The token pair that the last sign-in or refresh left in the secret store
// (both fields absent when none is there), for the interface to adopt at
// start while its ID token is valid. Never the refresh token. After a
// sign-out that could not remove them, the kept items are removed instead
// (both fields absent), or, when the store refuses again, its error.
Expected<AuthStateInfo> auth_read_stored_session(const AppHandle& app, auth::AuthStateWrapper& auth);

// Starts a browser sign-in and answers with its address (the authorize page),
// for the writer to open by hand when no browser shows it; the outcome
// arrives later as an event. A browser that cannot be started, now or soon
// after, is reported as `auth-error` "The browser could not be opened — …",
// and the listener waits all the same.
Expected<std::string> auth_login(const AppHandle& app, auth::AuthStateWrapper& auth);
// Asynchronous: renews the tokens from the stored refresh token.
Expected<AuthStateInfo> auth_try_refresh(const AppHandle& app, auth::AuthStateWrapper& auth);

}  // namespace pelmora
