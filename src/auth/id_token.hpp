// Reading the subject ("sub" claim) out of an ID token. Nothing about the
// token is verified here; the identity provider issued it over TLS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora::auth {

// Strict base64url without padding; absent on any malformed input.
std::optional<std::string> decode_base64url(std::string_view text);

std::string encode_base64url(std::string_view bytes);

// The subject, or absent when the token has no readable "sub" text.
std::optional<std::string> extract_sub_from_id_token(std::string_view id_token);

}  // namespace pelmora::auth
