#include "commands/import_command.hpp"

#include "commands/not_implemented.hpp"

namespace pelmora {

Expected<Manuscript> import_manuscript(const AppHandle&, DbState&, AuthStateWrapper& auth, const std::string&) {
    auto user = require_user_sub(auth);
    if (!user) return user.error();
    return not_implemented("import_manuscript");
}

}  // namespace pelmora
