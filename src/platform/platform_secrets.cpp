#include "platform/platform_secrets.hpp"

#ifdef PELMORA_HAVE_SECRET_STORE
#include "platform/secret_store/secret_store.hpp"
#endif

namespace pelmora::platform {

void install_platform_secrets([[maybe_unused]] AppHandle& app) {
#ifdef PELMORA_HAVE_SECRET_STORE
    app.secrets = make_secret_store();
#endif
}

}  // namespace pelmora::platform
