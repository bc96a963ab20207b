/*
 * Turns the locked session into the writer's subject or an error, passing a failed lock's own
 * error through unchanged.
 */
#include "auth/auth_state.hpp"

#include "common/error_texts.hpp"

namespace pelmora::auth {

Expected<std::string> require_user_sub(AuthStateWrapper& auth) {
    auto session = auth.state.lock();
    if (!session) return session.error();
    if (!(*session)->user_sub) return make_error(texts::kNotAuthenticated, ErrorKind::NotAuthenticated);
    return *(*session)->user_sub;
}

}  // namespace pelmora::auth
