// The fixed texts of browser sign-in and token refresh. The interface shows
// them as they are and tests compare them character for character.
#pragma once

namespace pelmora::auth::texts {

inline constexpr const char* kListenerBindFailed = "Failed to start auth listener on :9742 — {}";
inline constexpr const char* kAcceptFailed = "Failed to accept callback connection — {}";
inline constexpr const char* kListenerTimedOut =
    "Sign-in timed out — no answer from the browser within 5 minutes. Please try again.";
inline constexpr const char* kBrowserNotOpened = "The browser could not be opened — {}";
inline constexpr const char* kNoQueryString = "No query string in callback URL";
inline constexpr const char* kMissingCodeOrState = "Missing code or state in callback URL";
inline constexpr const char* kProviderError = "Auth0 error: {} — {}";
inline constexpr const char* kNoCodeVerifier = "No code verifier stored";
inline constexpr const char* kNoCsrfState = "No CSRF state stored";
inline constexpr const char* kStateMismatch = "CSRF state mismatch — possible CSRF attack";
inline constexpr const char* kSignInSuperseded = "Sign-in cancelled — signed out or restarted before it completed";
inline constexpr const char* kNoAccessToken = "No access_token in response";
inline constexpr const char* kNoIdToken = "No id_token in response";
inline constexpr const char* kNoAccessTokenRefresh = "No access_token in refresh response";
inline constexpr const char* kNoIdTokenRefresh = "No id_token in refresh response";
inline constexpr const char* kNoRefreshTokenStored = "No refresh token stored";
inline constexpr const char* kSignedOutDuringRefresh = "Signed out while the session was being refreshed";
inline constexpr const char* kReplyNotJson = "error decoding response body: {}";
// Sign-out itself always happens; this says the kept tokens may still be on disk.
inline constexpr const char* kSignOutKeptTokens =
    "Signed out, but the saved sign-in could not be removed from the system keyring: {}";

// Lines on standard error. None of them ever carries a token, a code, a
// verifier, a state or a callback URL.
inline constexpr const char* kListenerErrorLine = "Auth listener error: {}\n";
inline constexpr const char* kCallbackErrorLine = "Auth callback error: {}\n";
inline constexpr const char* kBrowserErrorLine = "Auth browser error: {}\n";
inline constexpr const char* kSaveFailedLine = "Failed to save refresh token to keychain: {}\n";
inline constexpr const char* kSaveRotatedFailedLine = "Failed to save rotated refresh token: {}\n";
inline constexpr const char* kSaveSessionFailedLine = "Failed to save the session tokens to the keychain: {}\n";

}  // namespace pelmora::auth::texts
