#include "commands/not_implemented.hpp"
#include "commands/session_commands.hpp"

namespace pelmora {

Expected<void> auth_login(const AppHandle&, AuthStateWrapper&) { return not_implemented("auth_login"); }

Expected<AuthStateInfo> auth_try_refresh(const AppHandle&, AuthStateWrapper&) {
    return not_implemented("auth_try_refresh");
}

}  // namespace pelmora
