/*
 * Turns the token pair into JSON text and back, reading anything unusable as an empty result
 * instead of an error.
 */
#include "auth/stored_session.hpp"

#include <nlohmann/json.hpp>

#include "common/json_text.hpp"

namespace pelmora::auth {

std::string stored_session_text(std::string_view access_token, std::string_view id_token) {
    nlohmann::ordered_json pair;
    pair["access_token"] = access_token;
    pair["id_token"] = id_token;
    // Tokens are ASCII; anything else is replaced rather than thrown.
    return write_json(pair);
}

AuthStateInfo read_stored_session_text(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which fails the object check
    // below.
    auto pair = nlohmann::json::parse(text, nullptr, false);
    if (!pair.is_object()) return {};
    auto access_token = pair.find("access_token");
    auto id_token = pair.find("id_token");
    // Half a pair counts as none: an access token without a text id_token is dropped too.
    if (access_token == pair.end() || !access_token->is_string()) return {};
    if (id_token == pair.end() || !id_token->is_string()) return {};
    return AuthStateInfo{access_token->get<std::string>(), id_token->get<std::string>()};
}

}  // namespace pelmora::auth
