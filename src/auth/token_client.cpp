/*
 * Builds the form for a code or refresh grant, posts it to the token endpoint and turns the reply
 * body into tokens or an error. Both grants share one parser, and the grant kind only selects the
 * wording for a missing token. Errors from the post itself are passed on unchanged, before any
 * parsing.
 */
#include "auth/token_client.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "auth/authorize_url.hpp"
#include "auth/form_post.hpp"
#include "auth/sign_in_texts.hpp"
#include "common/percent_encoding.hpp"
#include "host/app_handle.hpp"

namespace pelmora::auth {
namespace {

using Json = nlohmann::json;

// A member of another type, such as a number or null, counts as missing.
std::optional<std::string> string_member(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

Expected<TokenReply> parse_token_reply(std::string_view body, TokenGrantKind kind) {
    Json reply;
    try {
        reply = Json::parse(body);
    } catch (const Json::exception& error) {
        // Only an unparsable body is marked as a network error here; refusals and missing tokens
        // take make_error's default kind.
        return make_error(fmt::format(fmt::runtime(texts::kReplyNotJson), error.what()), ErrorKind::Network);
    }
    // Valid JSON that is no object, such as [], becomes an empty object and so ends in the missing
    // access token error.
    if (!reply.is_object()) reply = Json::object();
    // Checked before the tokens, so a reply carrying both still fails. {"error":"invalid_grant"}
    // without a description gives the message "invalid_grant".
    if (auto error = string_member(reply, "error")) {
        return make_error(string_member(reply, "error_description").value_or(*error));
    }
    bool refreshing = kind == TokenGrantKind::RefreshToken;
    auto access_token = string_member(reply, "access_token");
    if (!access_token) return make_error(refreshing ? texts::kNoAccessTokenRefresh : texts::kNoAccessToken);
    auto id_token = string_member(reply, "id_token");
    if (!id_token) return make_error(refreshing ? texts::kNoIdTokenRefresh : texts::kNoIdToken);
    return TokenReply{std::move(*access_token), std::move(*id_token), string_member(reply, "refresh_token")};
}

// Values are encoded one by one so that none can break the form apart: a code "a&b" is sent as
// "a%26b".
std::string code_exchange_form(const Settings& settings, std::string_view code, std::string_view code_verifier) {
    // The redirect URI is the loopback one also when the callback came as a
    // pelmora://callback URL: it must equal the one the authorize page got.
    return fmt::format("grant_type=authorization_code&client_id={}&code_verifier={}&code={}&redirect_uri={}",
                       percent_encode(settings.oauth_client_id), percent_encode(code_verifier),
                       percent_encode(code), percent_encode(kRedirectUri));
}

std::string refresh_form(const Settings& settings, std::string_view refresh_token) {
    return fmt::format("grant_type=refresh_token&client_id={}&refresh_token={}",
                       percent_encode(settings.oauth_client_id), percent_encode(refresh_token));
}

// The domain goes in unchanged, so the setting must be a bare host without scheme or trailing
// slash.
std::string token_url(const Settings& settings) {
    return fmt::format("https://{}/oauth/token", settings.identity_provider_domain);
}

Expected<TokenReply> exchange_code(const Settings& settings, std::string_view code, std::string_view code_verifier) {
    auto body = post_form(token_url(settings), code_exchange_form(settings, code, code_verifier), settings);
    if (!body) return body.error();
    return parse_token_reply(*body, TokenGrantKind::AuthorizationCode);
}

Expected<TokenReply> refresh_access_token(const Settings& settings, std::string_view refresh_token) {
    auto body = post_form(token_url(settings), refresh_form(settings, refresh_token), settings);
    if (!body) return body.error();
    return parse_token_reply(*body, TokenGrantKind::RefreshToken);
}

}  // namespace pelmora::auth
