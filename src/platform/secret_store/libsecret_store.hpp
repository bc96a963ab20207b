// The sign-in's secrets on Linux: items in the Secret Service (the GNOME
// keyring or any other provider of it), found by the attributes service
// "pelmora" and account "refresh_token" (or "session_tokens" for the token
// pair). No GLib type shows here.
#pragma once

#include <string>

#include "host/app_handle.hpp"

namespace pelmora::platform {

inline constexpr const char* kSecretService = "pelmora";
inline constexpr const char* kSecretAccount = "refresh_token";
// The token pair of the last sign-in or refresh, beside the refresh token.
inline constexpr const char* kStoredSessionAccount = "session_tokens";

// Failures read "Couldn't access platform secure storage: {}" when the
// Secret Service cannot be reached or is locked, "Platform secure storage
// failure: {}" otherwise, and "Password cannot be UTF-8 encoded" for a stored
// secret that is no UTF-8 text. A missing item is no failure.
SecretStore make_libsecret_store();

// The same store under other attributes, so tests never touch a writer's item.
SecretStore make_libsecret_store(std::string service, std::string account);

}  // namespace pelmora::platform
