// The identity provider's token endpoint: the authorization-code grant of a
// browser sign-in and the refresh-token grant.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora {
struct Settings;
}

namespace pelmora::auth {

struct TokenReply {
    std::string access_token;
    std::string id_token;
    std::optional<std::string> refresh_token;  // absent when the provider sent none
};

enum class TokenGrantKind { AuthorizationCode, RefreshToken };

// Reads a token reply body, whatever its status: the provider's
// "error_description" (else its "error") when it refused, otherwise the
// tokens; an access token and an ID token are required.
Expected<TokenReply> parse_token_reply(std::string_view body, TokenGrantKind kind);

// The form bodies, fields in the provider's documented order.
std::string code_exchange_form(const Settings& settings, std::string_view code, std::string_view code_verifier);
std::string refresh_form(const Settings& settings, std::string_view refresh_token);

std::string token_url(const Settings& settings);

Expected<TokenReply> exchange_code(const Settings& settings, std::string_view code, std::string_view code_verifier);
Expected<TokenReply> refresh_access_token(const Settings& settings, std::string_view refresh_token);

}  // namespace pelmora::auth
