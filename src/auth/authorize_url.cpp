#include "auth/authorize_url.hpp"

#include <fmt/format.h>

#include "common/percent_encoding.hpp"
#include "host/app_handle.hpp"

namespace pelmora::auth {

std::string build_authorize_url(const Settings& settings, std::string_view code_challenge, std::string_view state) {
    // The challenge and the state are base64url, which needs no encoding; the
    // client identifier is encoded all the same, as it comes from a setting.
    return fmt::format(
        "https://{}/authorize?response_type=code&client_id={}&redirect_uri={}&scope={}&audience={}"
        "&prompt=login&code_challenge={}&code_challenge_method=S256&state={}",
        settings.identity_provider_domain, percent_encode(settings.oauth_client_id), percent_encode(kRedirectUri),
        percent_encode(kScope), percent_encode(settings.analysis_service_base_url), code_challenge, state);
}

}  // namespace pelmora::auth
