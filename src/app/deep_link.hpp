// What happens to URLs of the app's own scheme that the system opens: a
// sign-in callback is completed on a worker, a return from the payment page
// becomes an event for the interface, anything else is ignored.
#pragma once

#include <string>

#include "host/app_handle.hpp"

namespace pelmora {

// The event under which the platform delivers opened URLs: its payload is the
// JSON text of an array of URL strings, in the order the system gave them.
inline constexpr const char* kDeepLinkEvent = "deep-link://new-url";

// Acts on the first URL of the delivery that starts with one of the known
// prefixes and drops the rest. A payload that is not an array of strings is
// ignored without a word. Never blocks: the sign-in completion runs as a task.
void handle_deep_link_urls(const AppHandle& app, const std::string& payload_json);

// Completes a sign-in from a callback URL; on failure writes
// "Auth callback error: {}" to standard error and emits `auth-error`.
void complete_sign_in_task(AppHandle app, std::string url);

}  // namespace pelmora
