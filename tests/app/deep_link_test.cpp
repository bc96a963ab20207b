// Deep-link deliveries: which URL of a delivery is acted on, and what reaches
// the interface.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/deep_link.hpp"
#include "host/runtime.hpp"
#include "support/core_fixture.hpp"

namespace pelmora {
namespace {

// The defaulted comparison lets whole lists of events be checked with one EXPECT_EQ, order and
// payloads included.
struct EmittedEvent {
    std::string name;
    std::string payload_json;
    bool operator==(const EmittedEvent&) const = default;
};

// A headless handle that records emitted events and callback completions.
struct RecordingApp {
    // Both hooks capture `this`. The mutex member keeps the struct from being copied or moved, so
    // that pointer holds for as long as the object lives.
    RecordingApp() : app(make_headless_app_handle("/nonexistent")) {
        app.emit_event = [this](const std::string& name, const std::string& payload) {
            std::scoped_lock lock(mutex);
            events.push_back({name, payload});
            // Notified with the mutex held: a waiting test cannot go on, and destroy `changed`,
            // before this call has returned.
            changed.notify_all();
        };
        app.complete_sign_in_callback = [this](const std::string& url) -> Expected<void> {
            std::scoped_lock lock(mutex);
            // Recorded before the result is returned, so a completion that fails leaves its URL
            // here too.
            completed_urls.push_back(url);
            return completion_result;
        };
    }

    AppHandle app;
    std::mutex mutex;  // guards: events, completed_urls, completion_result
    std::condition_variable changed;
    std::vector<EmittedEvent> events;
    std::vector<std::string> completed_urls;
    // Left as constructed it stands for success, which is why the callback rows of the table
    // expect no event. A test that wants a failure assigns an error before it delivers.
    Expected<void> completion_result;
};

// One delivery and all that it may cause. Both lists are compared whole, so an empty one states
// that nothing of that sort happened.
struct DeliveryCase {
    const char* name;
    const char* payload;
    std::vector<EmittedEvent> events;
    std::vector<std::string> completed_urls;
};

// In the row with three URLs, the first matches nothing, the second emits `payment-cancel`, and
// the callback after it is not completed. In the last row a good URL comes before the number 3 and
// still has no effect, so the elements must be checked before any is acted on.
TEST(DeepLink, ActsOnTheFirstMatchingUrlOnly) {
    const std::vector<DeliveryCase> cases = {
        {"payment success", R"(["pelmora://payment-success"])", {{"payment-success", "null"}}, {}},
        {"payment success with a query", R"(["pelmora://payment-success?session=1"])",
         {{"payment-success", "null"}}, {}},
        {"a longer word after the prefix still matches", R"(["pelmora://payment-successful"])",
         {{"payment-success", "null"}}, {}},
        {"payment cancel", R"(["pelmora://payment-cancel"])", {{"payment-cancel", "null"}}, {}},
        {"skips unknown urls and stops at the first match",
         R"(["pelmora://open","pelmora://payment-cancel","pelmora://callback?code=c&state=s"])",
         {{"payment-cancel", "null"}}, {}},
        {"callback completes with the whole url", R"(["pelmora://callback?code=c&state=s","pelmora://payment-success"])",
         {}, {"pelmora://callback?code=c&state=s"}},
        {"callbackfoo is a callback too", R"(["pelmora://callbackfoo"])", {}, {"pelmora://callbackfoo"}},
        {"prefixes compare case-sensitively", R"(["pelmora://Callback?code=c&state=s"])", {}, {}},
        {"a bare payment prefix matches nothing", R"(["pelmora://payment"])", {}, {}},
        {"empty array", "[]", {}, {}},
        {"json object", R"({"url":"pelmora://payment-success"})", {}, {}},
        {"not json", "pelmora://payment-success", {}, {}},
        {"an element that is not a string spoils the delivery", R"(["pelmora://payment-success", 3])", {}, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row, so that events of one delivery cannot count for the next.
        RecordingApp recording;
        handle_deep_link_urls(recording.app, row.payload);
        // Read straight after the call, without a wait: the delivery must have finished its work
        // by the time it returns.
        EXPECT_EQ(recording.events, row.events);
        EXPECT_EQ(recording.completed_urls, row.completed_urls);
    }
}

TEST(DeepLink, FailedCallbackCompletionBecomesAuthError) {
    RecordingApp recording;
    recording.completion_result = make_error("No code verifier stored");
    handle_deep_link_urls(recording.app, R"(["pelmora://callback?code=c&state=s"])");
    // The payload is JSON text, so the message carries its own quotes, where the payment events
    // carry `null`.
    EXPECT_EQ(recording.events, (std::vector<EmittedEvent>{{"auth-error", R"("No code verifier stored")"}}));
}

TEST(DeepLink, CallbackIsCompletedUnavailableUntilSignInIsWired) {
    RecordingApp recording;
    // The recorder's constructor has replaced this hook, so the headless default is taken from a
    // second handle. Events still go to the recorder.
    recording.app.complete_sign_in_callback = make_headless_app_handle("/nonexistent").complete_sign_in_callback;
    handle_deep_link_urls(recording.app, R"(["pelmora://callback?code=c&state=s"])");
    EXPECT_EQ(recording.events,
              (std::vector<EmittedEvent>{{"auth-error", R"("sign-in completion is not available")"}}));
}

TEST(DeepLink, CallbackCompletionRunsOnAWorker) {
    // Declared before the recorder and so destroyed after it: the raw pointer in `app.runtime`
    // stays valid for the recorder's whole life.
    auto runtime = make_runtime(1);
    RecordingApp recording;
    recording.app.runtime = runtime.get();
    recording.completion_result = make_error("CSRF state mismatch");
    handle_deep_link_urls(recording.app, R"(["pelmora://callback?code=c&state=s"])");
    std::unique_lock lock(recording.mutex);
    // The wait gives the mutex up while it sleeps, which lets the worker's hook record its event.
    // The condition also covers an event that came before the wait began, and the 10 seconds are
    // only an upper bound: the test goes on as soon as the event is there.
    ASSERT_TRUE(recording.changed.wait_for(lock, std::chrono::seconds(10), [&] { return !recording.events.empty(); }));
    EXPECT_EQ(recording.events.front().name, "auth-error");
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// The started core wires a callback URL to the sign-in completion: without a
// sign-in in progress it fails, on standard error and as `auth-error`.
TEST(DeepLink, CallbackUrlReachesTheSignInCompletion) {
    // These three are declared before the core, so they outlive it: its hook refers to them.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<EmittedEvent> events;
    // Only the event hook is replaced. The completion stays the one the core brings, so the
    // message checked below is its own and not one the test has put in.
    auto started = testing::start_core([&](AppHandle& app) {
        app.emit_event = [&](const std::string& name, const std::string& payload) {
            std::scoped_lock lock(mutex);
            events.push_back({name, payload});
            changed.notify_all();
        };
    });
    handle_deep_link_urls(started->core->app, R"(["pelmora://callback?code=abc&state=xyz"])");
    std::unique_lock lock(mutex);
    // ASSERT and not EXPECT, because `front()` on an empty list is undefined: after a timeout the
    // test must stop here.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return !events.empty(); }));
    EXPECT_EQ(events.front(), (EmittedEvent{"auth-error", "\"No code verifier stored\""}));
}

}  // namespace
}  // namespace pelmora
