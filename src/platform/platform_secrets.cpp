/*
 * Gives the app handle two libsecret stores, one with default arguments and one for the stored
 * session.
 */
#include "platform/platform_secrets.hpp"

#include "platform/secret_store/libsecret_store.hpp"

namespace pelmora::platform {

void install_platform_secrets(AppHandle& app) {
    app.secrets = make_libsecret_store();
    app.stored_session = make_libsecret_store(kSecretService, kStoredSessionAccount);
}

}  // namespace pelmora::platform
