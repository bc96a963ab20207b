// Reading the code and state (or the provider's error) from the URL that the
// browser was redirected to.
#pragma once

#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::auth {

struct CallbackParams {
    std::string code;
    std::string state;
};

// Fails with "No query string in callback URL", "Missing code or state in
// callback URL", or "Auth0 error: {error} — {description}" when the provider
// reported a failure (whatever else the query holds). Names match
// case-sensitively; a later value replaces an earlier one.
Expected<CallbackParams> parse_callback_url(std::string_view url);

// Whether the query is an answer of the identity provider at all: it carries
// an error, or both a code and a state. Anything else (a favicon, a browser's
// probe) is not a callback.
bool is_provider_answer(std::string_view url);

}  // namespace pelmora::auth
