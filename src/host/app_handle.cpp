/*
 * Builds a handle from the build's service addresses and inert services, finds the data directory,
 * and passes background tasks to a worker or runs them inline. The headless handle leaves
 * `runtime` null, so until one is set a background task finishes before run_in_background returns.
 */
#include "host/app_handle.hpp"

#include <cstdlib>

#include "config/build_settings.hpp"
#include "host/runtime.hpp"

namespace pelmora {

Settings build_settings() {
    // Only the three service addresses are set; the CA file stays empty and the time limits keep
    // their defaults.
    Settings settings;
    settings.identity_provider_domain = config::kIdentityProviderDomain;
    settings.oauth_client_id = config::kOauthClientId;
    settings.analysis_service_base_url = config::kAnalysisServiceBaseUrl;
    return settings;
}

void run_in_background(const AppHandle& app, std::function<void()> task) {
    if (app.runtime) return post_worker(*app.runtime, std::move(task));
    task();
}

AppHandle make_headless_app_handle(std::filesystem::path data_dir) {
    AppHandle app;
    app.data_dir = std::move(data_dir);
    app.settings = build_settings();
    app.emit_event = [](const std::string&, const std::string&) {};
    app.open_url = [](const std::string&, auto) -> Expected<void> { return make_error("no browser in this run"); };
    app.focus_main_window = [] {};
    app.complete_sign_in_callback = [](const std::string&) -> Expected<void> {
        return make_error("sign-in completion is not available");
    };
    // No secret is a success here, not an error. Saving succeeds too but keeps nothing, so a later
    // load still answers absent.
    app.secrets.load = []() -> Expected<std::optional<std::string>> { return std::optional<std::string>(); };
    app.secrets.save = [](const std::string&) -> Expected<void> { return {}; };
    app.secrets.remove = []() -> Expected<void> { return {}; };
    app.stored_session = app.secrets;
    app.clock = system_wall_clock();
    app.monotonic_clock = system_monotonic_clock();
    app.sleep = thread_sleeper();
    return app;
}

Expected<std::filesystem::path> default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value is passed over: XDG_DATA_HOME=data with HOME=/home/u gives
    // /home/u/.local/share/com.pelmora.desktop.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / kBundleIdentifier;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return make_error("No application data directory: neither XDG_DATA_HOME nor HOME is set");
    return std::filesystem::path(home) / ".local" / "share" / kBundleIdentifier;
}

}  // namespace pelmora
