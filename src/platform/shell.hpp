// The running shell: the one window with its web view, the core behind it,
// and what the bridge keeps between calls. Everything here is touched on the
// GUI thread only; other threads reach it through run_on_main.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core_state.hpp"
#include "common/file_lock.hpp"
#include "platform/app_context.hpp"
#include "platform/automation_overrides.hpp"
#include "platform/event_hub.hpp"
#include "platform/main_thread.hpp"
#include "platform/plugin_access.hpp"
#include "platform/url_opener.hpp"

namespace pelmora::platform {

class PageReply;

struct Shell {
    AppContext context;
    // The outside services' addresses given to the core: the build's own, or
    // the local stand-ins' (local_services.hpp).
    Settings settings;
    bool automation = false;
    // Automation runs only: the reply every dialog gives instead of showing.
    std::optional<std::string> automation_dialog_reply_json;
    // Automation runs only: the test's identity provider, client and browser.
    AutomationOverrides automation_overrides;

    GtkApplication* application = nullptr;
    GtkWindow* window = nullptr;
    WebKitWebView* web_view = nullptr;
    WebKitWebContext* web_context = nullptr;

    // Held for the app's life: no other app works on the same data folder.
    std::optional<FileLock> instance_lock;
    std::unique_ptr<CoreState> core;
    int exit_status = 0;

    std::string ipc_token;  // known only to the script injected into the app's own pages
    EventHub events;
    std::vector<EventDelivery> outgoing_events;  // waiting for the page's next events request
    std::unique_ptr<PageReply> events_request;
    FileScope file_scope;
    std::map<std::string, std::vector<std::function<void(const std::string&)>>> core_listeners;

    ~Shell();
};

// Creates the window "main" with its web view (not yet loaded).
void create_main_window(Shell& shell);
void load_start_page(Shell& shell);

// Emits a named event: to the core's own listeners first, then to the page's
// subscriptions (or queued until the page subscribes). GUI thread only.
void emit_to_listeners(Shell& shell, const std::string& event, const std::string& payload_json);

// Sends events to the page with its next events request.
void queue_for_page(Shell& shell, std::vector<EventDelivery> deliveries);
// The page went away: its subscriptions and pending events request go too.
void forget_page(Shell& shell);
void connect_bridge(Shell& shell, WebKitUserContentManager* content);

// Hands URLs of the app's scheme to the core as "deep-link://new-url".
void deliver_opened_urls(Shell& shell, const std::vector<std::string>& urls);

bool is_app_page_uri(const char* uri);

}  // namespace pelmora::platform
