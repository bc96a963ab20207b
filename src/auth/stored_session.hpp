// The session's token pair as the secret store keeps it, beside the refresh
// token: a restart adopts it without the network while its ID token is
// still valid. The refresh token is never part of it.
#pragma once

#include <string>
#include <string_view>

#include "models/records.hpp"

namespace pelmora::auth {

// One compact JSON object: {"access_token":…,"id_token":…}.
std::string stored_session_text(std::string_view access_token, std::string_view id_token);

// The pair a stored text holds. A text that is no such pair (damaged, or
// written by something else) holds none: both fields absent.
AuthStateInfo read_stored_session_text(std::string_view text);

}  // namespace pelmora::auth
