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

#include "host/app_handle.hpp"

namespace pelmora::testing {

struct RecordedEvent {
    std::string name;
    std::string payload_json;
};

// One item of the secret store, kept in memory.
struct RecordedItem {
    std::optional<std::string> secret;
    int loads = 0;
    int saves = 0;
    int removals = 0;
    std::optional<std::string> fail_load;  // the error text to fail with
    std::optional<std::string> fail_save;
    std::optional<std::string> fail_remove;
};

struct Recorder {
    std::mutex mutex;  // guards: everything below
    std::condition_variable changed;
    std::vector<RecordedEvent> events;
    RecordedItem refresh_token;
    RecordedItem token_pair;  // beside the refresh token
    int focus_count = 0;

    // Waits (at most 20 s) until `count` events have been emitted.
    std::vector<RecordedEvent> wait_for_events(size_t count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return events.size() >= count; });
        return events;
    }

    // The window is focused just after the sign-in's event goes out, on the
    // sign-in's own thread: waits (at most 20 s) until it was `count` times.
    int wait_for_focus(int count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return focus_count >= count; });
        return focus_count;
    }

    std::vector<RecordedEvent> events_now() {
        std::scoped_lock lock(mutex);
        return events;
    }

    std::optional<std::string> secret() {
        std::scoped_lock lock(mutex);
        return refresh_token.secret;
    }

    std::optional<std::string> session_pair() {
        std::scoped_lock lock(mutex);
        return token_pair.secret;
    }
};

inline SecretStore recorded_store(const std::shared_ptr<Recorder>& recorder, RecordedItem Recorder::*member) {
    SecretStore store;
    store.load = [recorder, member]() -> Expected<std::optional<std::string>> {
        std::scoped_lock lock(recorder->mutex);
        RecordedItem& item = (*recorder).*member;
        ++item.loads;
        if (item.fail_load) return make_error(*item.fail_load);
        return item.secret;
    };
    store.save = [recorder, member](const std::string& secret) -> Expected<void> {
        std::scoped_lock lock(recorder->mutex);
        RecordedItem& item = (*recorder).*member;
        if (item.fail_save) return make_error(*item.fail_save);
        item.secret = secret;
        ++item.saves;
        return {};
    };
    store.remove = [recorder, member]() -> Expected<void> {
        std::scoped_lock lock(recorder->mutex);
        RecordedItem& item = (*recorder).*member;
        ++item.removals;
        if (item.fail_remove) return make_error(*item.fail_remove);
        item.secret.reset();
        return {};
    };
    return store;
}

inline void attach_recorder(AppHandle& app, const std::shared_ptr<Recorder>& recorder) {
    app.emit_event = [recorder](const std::string& name, const std::string& payload) {
        std::scoped_lock lock(recorder->mutex);
        recorder->events.push_back({name, payload});
        recorder->changed.notify_all();
    };
    app.focus_main_window = [recorder] {
        std::scoped_lock lock(recorder->mutex);
        ++recorder->focus_count;
        recorder->changed.notify_all();
    };
    app.secrets = recorded_store(recorder, &Recorder::refresh_token);
    app.stored_session = recorded_store(recorder, &Recorder::token_pair);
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
