// One HTTPS POST of a form to the identity provider, answering the reply
// body whatever its status. The only code in auth/ that touches libcurl.
#pragma once

#include <string>

#include "common/expected.hpp"

namespace pelmora::auth {

// Only https is spoken and no redirect is followed. `ca_file`, when not
// empty, replaces the system's trusted authorities (tests run a provider with
// a throwaway certificate). Fails with the HTTP client's text when the
// request cannot be sent or its reply not read.
Expected<std::string> post_form(const std::string& url, const std::string& form_body, const std::string& ca_file);

}  // namespace pelmora::auth
