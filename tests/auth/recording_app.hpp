// An app handle for sign-in tests: events are recorded, the secret store's two
// items are kept in memory (with failures to order), and the window's focus is
// counted.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_handle.hpp"

namespace pelmora::testing {

struct RecordedEvent {
    std::string name;
    std::string payload_json;
};

struct Recorder {
    std::mutex mutex;  // guards: everything below
    std::condition_variable changed;
    std::vector<RecordedEvent> events;
    std::optional<std::string> stored_secret;
    int secret_saves = 0;
    int secret_removals = 0;
    int focus_count = 0;
    std::optional<std::string> fail_secret_load;  // the error text to fail with
    std::optional<std::string> fail_secret_save;
    std::optional<std::string> fail_secret_remove;
    // The token pair's item, beside the refresh token's.
    std::optional<std::string> stored_session;
    int stored_session_saves = 0;
    std::optional<std::string> fail_stored_session_load;
    std::optional<std::string> fail_stored_session_save;

    // Waits (at most 20 s) until `count` events have been emitted.
    std::vector<RecordedEvent> wait_for_events(size_t count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return events.size() >= count; });
        return events;
    }

    std::vector<RecordedEvent> events_now() {
        std::scoped_lock lock(mutex);
        return events;
    }

    std::optional<std::string> secret() {
        std::scoped_lock lock(mutex);
        return stored_secret;
    }

    std::optional<std::string> session_pair() {
        std::scoped_lock lock(mutex);
        return stored_session;
    }
};

inline void attach_recorder(AppHandle& app, const std::shared_ptr<Recorder>& recorder) {
    app.emit_event = [recorder](const std::string& name, const std::string& payload) {
        std::scoped_lock lock(recorder->mutex);
        recorder->events.push_back({name, payload});
        recorder->changed.notify_all();
    };
    app.focus_main_window = [recorder] {
        std::scoped_lock lock(recorder->mutex);
        ++recorder->focus_count;
    };
    app.secrets.load = [recorder]() -> Expected<std::optional<std::string>> {
        std::scoped_lock lock(recorder->mutex);
        if (recorder->fail_secret_load) return make_error(*recorder->fail_secret_load);
        return recorder->stored_secret;
    };
    app.secrets.save = [recorder](const std::string& secret) -> Expected<void> {
        std::scoped_lock lock(recorder->mutex);
        if (recorder->fail_secret_save) return make_error(*recorder->fail_secret_save);
        recorder->stored_secret = secret;
        ++recorder->secret_saves;
        return {};
    };
    app.secrets.remove = [recorder]() -> Expected<void> {
        std::scoped_lock lock(recorder->mutex);
        ++recorder->secret_removals;
        if (recorder->fail_secret_remove) return make_error(*recorder->fail_secret_remove);
        recorder->stored_secret.reset();
        return {};
    };
    app.stored_session.load = [recorder]() -> Expected<std::optional<std::string>> {
        std::scoped_lock lock(recorder->mutex);
        if (recorder->fail_stored_session_load) return make_error(*recorder->fail_stored_session_load);
        return recorder->stored_session;
    };
    app.stored_session.save = [recorder](const std::string& secret) -> Expected<void> {
        std::scoped_lock lock(recorder->mutex);
        if (recorder->fail_stored_session_save) return make_error(*recorder->fail_stored_session_save);
        recorder->stored_session = secret;
        ++recorder->stored_session_saves;
        return {};
    };
    app.stored_session.remove = [recorder]() -> Expected<void> {
        std::scoped_lock lock(recorder->mutex);
        recorder->stored_session.reset();
        return {};
    };
}

// A headless app handle whose identity provider is `domain`, trusted through `ca_file`.
inline AppHandle make_recording_app(const std::shared_ptr<Recorder>& recorder, const std::string& domain,
                                    const std::string& ca_file) {
    AppHandle app = make_headless_app_handle("/nonexistent");
    app.settings.identity_provider_domain = domain;
    app.settings.oauth_client_id = "TestClient0123456789abcdefghijkl";
    app.settings.analysis_service_base_url = "https://api.example.test";
    app.settings.identity_provider_ca_file = ca_file;
    attach_recorder(app, recorder);
    return app;
}

}  // namespace pelmora::testing
