// The core's handle on what hosts it: the data directory, the build
// settings, the few platform services behind plain function members (so the
// core runs headless with fakes in tests) and the threads background work
// runs on. Everything above it (auth/, commands/, app/) takes it from here;
// the shell (platform/) or a test fills it in.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/monotonic_clock.hpp"
#include "common/rfc3339_clock.hpp"

namespace pelmora {

struct Runtime;

// Addresses of the outside services. The defaults come from the build; tests
// give their own.
struct Settings {
    std::string identity_provider_domain;
    std::string oauth_client_id;
    std::string analysis_service_base_url;
    // Authorities to trust for the identity provider instead of the system's.
    // Empty in a build for the real services; the local stand-ins of `make
    // run` and the tests point it at the certificate of their throwaway
    // provider, so the provider is still only ever spoken to over verified TLS.
    std::string identity_provider_ca_file;
    // Limits of one token request: a provider that stalls (a captive portal,
    // a stuck proxy) must not hold a sign-in or the start-up forever.
    std::chrono::milliseconds token_connect_limit = std::chrono::seconds(10);
    std::chrono::milliseconds token_request_limit = std::chrono::seconds(30);
    // Limit of one poll of an analysis job and of its result's recovery.
    std::chrono::milliseconds analysis_poll_limit = std::chrono::seconds(10);
};

Settings build_settings();

// One secret item of the platform's secret store, found by (service, account).
// load() answers absent when there is no item.
struct SecretStore {
    std::function<Expected<std::optional<std::string>>()> load;
    std::function<Expected<void>(const std::string& secret)> save;
    std::function<Expected<void>()> remove;
};

struct AppHandle {
    std::filesystem::path data_dir;
    Settings settings;
    // Emits a named event to the interface; the payload is JSON text.
    std::function<void(const std::string& event, const std::string& payload_json)> emit_event;
    // Shows a URL in the system's default browser. A browser that fails
    // soon after it was started is reported through `on_failure` (with what
    // the opener said), on the GUI thread.
    std::function<Expected<void>(const std::string& url, std::function<void(const std::string& message)> on_failure)>
        open_url;
    std::function<void()> focus_main_window;
    // Completes a browser sign-in from a "pelmora://callback" URL (the code
    // and state in its query). Runs on a worker; the deep-link handler reports
    // its failure as `auth-error`. Until sign-in completion is wired in, the
    // headless handle answers that it is not available.
    std::function<Expected<void>(const std::string& url)> complete_sign_in_callback;
    // The refresh token (service "pelmora", account "refresh_token").
    SecretStore secrets;
    // The access and ID token of the last sign-in or refresh (service
    // "pelmora", account "session_tokens"), for a restart without the network.
    SecretStore stored_session;
    WallClock clock;
    // The clock of deadlines and the pause between polls; tests fake both.
    MonotonicClock monotonic_clock;
    Sleeper sleep;
    Runtime* runtime = nullptr;  // for background tasks that commands start
};

// Runs `task` on a worker of the handle's runtime; at once where the handle
// has none (a test's).
void run_in_background(const AppHandle& app, std::function<void()> task);

// A handle whose services do nothing (events dropped, no browser, an empty
// secret store), to be filled in by the shell or by a test.
AppHandle make_headless_app_handle(std::filesystem::path data_dir);

// The application data directory: $XDG_DATA_HOME/com.pelmora.desktop, or
// ~/.local/share/com.pelmora.desktop.
Expected<std::filesystem::path> default_data_dir();

inline constexpr const char* kBundleIdentifier = "com.pelmora.desktop";

}  // namespace pelmora
