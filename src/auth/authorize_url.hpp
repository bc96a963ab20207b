// The identity provider's authorize page for one browser sign-in.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {
struct Settings;
}

namespace pelmora::auth {

inline constexpr const char* kRedirectUri = "http://localhost:9742/callback";
inline constexpr const char* kScope = "openid profile email offline_access";

// https://{domain}/authorize?response_type=code&client_id=…&redirect_uri=…&scope=…
// &audience=…&prompt=login&code_challenge=…&code_challenge_method=S256&state=…
std::string build_authorize_url(const Settings& settings, std::string_view code_challenge, std::string_view state);

}  // namespace pelmora::auth
