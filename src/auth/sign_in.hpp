// Browser sign-in after the authorize page: the loopback listener of the
// sign-in in progress, and the completion of a callback (through that
// listener or through a pelmora://callback URL) into a signed-in session.
#pragma once

#include <chrono>
#include <string>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "host/app_handle.hpp"

namespace pelmora::auth {

inline constexpr unsigned short kLoopbackPort = 9742;
inline constexpr const char* kCallbackUrlBase = "http://localhost:9742";
inline constexpr auto kListenerWaitLimit = std::chrono::minutes(5);

// Starts the listener of the sign-in just prepared on 127.0.0.1:9742. The
// listener of an earlier sign-in still waiting ends first, without a word: that
// sign-in was replaced (its state no longer matches). A bind failure is
// reported as `auth-error`.
void listen_for_callback(const AppHandle& app, AuthStateWrapper& auth,
                         std::chrono::steady_clock::duration wait_limit = kListenerWaitLimit);

// The browser that was to show the authorize page could not be started, or
// failed soon after (as root, Debian's Chromium refuses to start): an
// `auth-error` that starts with "The browser could not be opened — ", so the
// sign-in screen can say so and offer the address to open by hand.
void report_browser_failure(const AppHandle& app, const std::string& opener_message);

// Closes the listener of a sign-in in progress, if any (sign-out, shutdown).
void close_sign_in_listener(AuthStateWrapper& auth);

// Checks the callback URL against the sign-in in progress, exchanges its code
// for tokens, stores them (the refresh token in the secret store), emits
// `auth-complete` and brings the window to the front. Nothing in the session
// changes on failure, so a later callback of the same sign-in may still
// complete it.
Expected<void> handle_callback(const AppHandle& app, AuthStateWrapper& auth, const std::string& callback_url);

// A callback that could not complete the sign-in: a line on standard error
// and an `auth-error` to the interface. Text that is no UTF-8 (an escaped
// "error" value of the URL) is replaced, so the event always goes out.
void report_callback_failure(const AppHandle& app, const Error& error);

// Completes a pelmora://callback URL as a background task; a failure is
// reported as above.
void complete_sign_in_task(const AppHandle& app, AuthStateWrapper& auth, std::string callback_url);

}  // namespace pelmora::auth
