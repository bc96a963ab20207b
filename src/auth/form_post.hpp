// One HTTPS POST of a form to the identity provider, answering the reply
// body whatever its status. The only code in auth/ that touches libcurl.
#pragma once

#include <string>

#include "common/expected.hpp"

namespace pelmora {
struct Settings;
}

namespace pelmora::auth {

// Only https is spoken and no redirect is followed. The settings' CA file,
// when not empty, replaces the system's trusted authorities (tests run a
// provider with a throwaway certificate); their token limits bound the
// connection and the whole request. Fails with the HTTP client's text when
// the request cannot be sent, times out or its reply cannot be read.
Expected<std::string> post_form(const std::string& url, const std::string& form_body, const Settings& settings);

}  // namespace pelmora::auth
