// The page's calls into the app: the script message handler that receives
// them, the checks each passes, and the replies and events that go back as
// data (JSON text handed to the waiting promise), never as script.
#include <fmt/format.h>

#include "app/dispatcher.hpp"
#include "common/error_texts.hpp"
#include "common/json_text.hpp"
#include "config/app_context.hpp"
#include "platform/page_call.hpp"
#include "platform/shell.hpp"

namespace pelmora::platform {
namespace {

using Json = nlohmann::json;

// The page's own request for the events waiting for it.
constexpr const char* kEventsCommand = "__pelmora_events";


// Answers the page's waiting request with all queued events at once. Without a request or without
// events it does nothing, so it is called whenever either of them arrives.
void flush_events(Shell& shell) {
    if (!shell.events_request || shell.outgoing_events.empty()) return;
    Json deliveries = Json::array();
    for (auto& delivery : shell.outgoing_events) {
        deliveries.push_back(
            {{"handler", delivery.handler}, {"event", delivery.event}, {"id", delivery.event_id}, {"payload", delivery.payload_json}});
    }
    shell.outgoing_events.clear();
    // Moving the request out leaves the shell with none, so later events queue up until the page
    // asks again.
    auto request = std::move(shell.events_request);
    request->resolve(write_json(deliveries));
}

// Passes a call to the core, whose answer may come later. Each path must answer the reply and free
// it exactly once.
void call_core(Shell& shell, PageCall call, std::unique_ptr<PageReply> reply) {
    if (!shell.core) {
        reply->reject(fmt::format(fmt::runtime(texts::kCommandNotFound), call.command));
        return;
    }
    CommandCall core_call{call.command, call.bytes ? std::string() : write_json(call.args), call.bytes.has_value()};
    // The sink runs on a command thread; the reply is answered, and freed, on
    // the GUI thread, which owns the WebKit objects inside it.
    PageReply* waiting = reply.release();
    ReplySink sink = [waiting](CommandReply answer) {
        run_on_main([waiting, answer = std::move(answer)] {
            std::unique_ptr<PageReply> owned(waiting);
            if (answer.ok) {
                owned->resolve(answer.body);
            } else {
                owned->reject(answer.body);
            }
        });
    };
    if (!dispatch_command(*shell.core, std::move(core_call), std::move(sink))) {
        std::unique_ptr<PageReply> owned(waiting);
        owned->reject(fmt::format(fmt::runtime(texts::kCommandNotFound), call.command));
    }
}

// Takes a call through its checks in order: a string, a readable call with the right token, an app
// page as sender. Only then is it routed to the event request, a plugin or the core. Every path
// returns TRUE, since PageReply holds its own reference and may answer after this handler has
// returned.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
    Shell& shell = *static_cast<Shell*>(data);
    auto page_reply = std::make_unique<PageReply>(reply);
    if (!jsc_value_is_string(value)) {
        page_reply->reject("IPC message refused: not a call of this app's bridge");
        return TRUE;
    }
    gchar* text = jsc_value_to_string(value);
    auto call = read_page_call(text ? text : "", shell.ipc_token);
    g_free(text);
    if (!call) {
        page_reply->reject(call.error().message);
        return TRUE;
    }
    // Only the bridge script holds the token, and only the app's own pages
    // in the window "main" get that script.
    bool from_app_page = is_app_page_uri(webkit_web_view_get_uri(shell.web_view));
    if (!from_app_page) {
        page_reply->reject(fmt::format("Command {} not allowed by ACL", call->command));
        return TRUE;
    }
    if (call->command == kEventsCommand) {
        // Only one event request is kept. An older one gets an empty list, so that its promise
        // does not wait for ever.
        if (shell.events_request) shell.events_request->resolve("[]");
        shell.events_request = std::move(page_reply);
        flush_events(shell);
        return TRUE;
    }
    if (is_plugin_command(call->command)) {
        // Plugin commands need a capability for this window as well; commands for the core do not
        // pass this check.
        auto admitted = check_capability(call->command, shell.context.main_window.label, from_app_page);
        if (!admitted) {
            page_reply->reject(admitted.error().message);
            return TRUE;
        }
        call_plugin(shell, std::move(*call), std::move(page_reply));
        return TRUE;
    }
    call_core(shell, std::move(*call), std::move(page_reply));
    return TRUE;
}

}  // namespace

// Takes a reference, which keeps the reply alive beyond the signal handler until it is answered or
// dropped.
PageReply::PageReply(WebKitScriptMessageReply* reply) : reply_(webkit_script_message_reply_ref(reply)) {}

PageReply::~PageReply() {
    if (reply_) webkit_script_message_reply_unref(reply_);
}

void PageReply::resolve(const std::string& json_text) { answer(true, json_text); }
void PageReply::reject(const std::string& error_text) { answer(false, error_text); }

// Answers once; later calls find reply_ null and do nothing.
void PageReply::answer(bool ok, const std::string& body) {
    if (!reply_) return;
    std::string envelope = write_json(Json{{"ok", ok}, {"body", body}});
    // Successes travel through the error channel too, so the page must read "ok" to tell them
    // apart. The body is a string inside the envelope: a result of [1] is sent as
    // {"body":"[1]","ok":true}.
    webkit_script_message_reply_return_error_message(reply_, envelope.c_str());
    webkit_script_message_reply_unref(reply_);
    reply_ = nullptr;
}

// Lets go of the waiting request and then the core while the shell's other members still exist.
Shell::~Shell() {
    events_request.reset();
    core.reset();
}

bool is_app_page_uri(const char* uri) {
    if (!uri) return false;
    std::string_view text(uri);
    // The closing slash matters: without it, an address whose host merely begins with the app's
    // origin would match too.
    std::string prefix = std::string(config::kInterfaceOrigin) + "/";
    return text.starts_with(prefix);
}

// Listeners in the core run first, directly on this call; then the page's deliveries are queued.
// If the page has no subscription yet, the event hub keeps the payload.
void emit_to_listeners(Shell& shell, const std::string& event, const std::string& payload_json) {
    auto core_listeners = shell.core_listeners.find(event);
    if (core_listeners != shell.core_listeners.end()) {
        for (const auto& listener : core_listeners->second) listener(payload_json);
    }
    queue_for_page(shell, shell.events.emit(event, payload_json));
}

void queue_for_page(Shell& shell, std::vector<EventDelivery> deliveries) {
    shell.outgoing_events.insert(shell.outgoing_events.end(), std::make_move_iterator(deliveries.begin()),
                                 std::make_move_iterator(deliveries.end()));
    flush_events(shell);
}

// Drops what belongs to the page that is going: its handlers, their undelivered events and its
// open request, which gets no answer. Payloads that the hub holds for events nobody listened to
// are kept for the next page.
void forget_page(Shell& shell) {
    shell.events.drop_subscriptions();
    shell.outgoing_events.clear();
    shell.events_request.reset();
}

void deliver_opened_urls(Shell& shell, const std::vector<std::string>& urls) {
    if (urls.empty()) return;
    emit_to_listeners(shell, "deep-link://new-url", write_json(Json(urls)));
}

void connect_bridge(Shell& shell, WebKitUserContentManager* content) {
    // Connected before the handler is registered, so no message can arrive unheard. The name after
    // "::" must equal the registered one, and the shell must outlive these signals.
    g_signal_connect(content, "script-message-with-reply-received::pelmoraIpc", G_CALLBACK(on_script_message), &shell);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "pelmoraIpc", nullptr);
}

}  // namespace pelmora::platform
