// The window "main": its web context (interface scheme, storage, languages,
// automation), the bridge script, the navigation rules and the web view.
#include <glib/gstdio.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/uuid.hpp"
#include "config/app_context.hpp"
#include "host/app_handle.hpp"
#include "platform/gl_renderer_probe.hpp"
#include "platform/gpu_detection.hpp"
#include "platform/page_call.hpp"
#include "platform/shell.hpp"

namespace pelmora::platform {
namespace {

// The included file supplies this array's initialiser, so it must expand to string literals. Its
// text holds placeholders that make_content_manager fills in before WebKit sees the script.
constexpr char kIpcScript[] =
#include "ipc_script.inc"
    ;

std::string replace_all(std::string text, std::string_view placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value that happens to contain the
    // placeholder is not expanded again. The placeholder must not be empty, since an empty one
    // matches everywhere.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

std::string random_token() { return new_uuid_v4() + new_uuid_v4(); }

// Leaving out "." and "@" drops locale names with a codeset or modifier, such as "sv_SE.UTF-8".
// Leaving out quotes and backslashes is what lets language_list_literal write names without
// escaping them.
constexpr std::string_view kLanguageNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";

// Answers one request for the interface scheme, with either the file's bytes or a not-found error.
// Each path must finish the request, or the page would wait for it indefinitely.
void on_interface_request(WebKitURISchemeRequest* request, gpointer data) {
    Shell& shell = *static_cast<Shell*>(data);
    const char* path = webkit_uri_scheme_request_get_path(request);
    auto served = serve_interface_file(shell.context.interface_files, path ? path : "");
    if (!served) {
        GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no interface file for %s", path ? path : "");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    gsize size = served->bytes.size();
    // g_bytes_new copies the data, because WebKit may still be reading the stream after `served`
    // has gone out of scope.
    GBytes* bytes = g_bytes_new(served->bytes.data(), size);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    webkit_uri_scheme_response_set_content_type(response, served->content_type.c_str());
    // Headers as a web server would send them, so fetch() sees the type too.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(headers, "Content-Type", served->content_type.c_str());
    soup_message_headers_replace(headers, "Content-Length", std::to_string(size).c_str());
    // This call takes ownership of the headers, which is why they are not released with the other
    // objects below.
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

// The system's languages, most preferred first, as "en-US" and "en". Only
// letters, digits and hyphens: the list is also written into the bridge script.
std::vector<std::string> system_languages() {
    std::vector<std::string> languages;
    // GLib owns this null-terminated list and orders it by preference. For "sv_SE.UTF-8" it also
    // offers "sv_SE", "sv" and finally "C", which leaves "sv-SE" and "sv" here.
    for (const gchar* const* name = g_get_language_names(); *name; ++name) {
        std::string language(*name);
        if (language == "C" || language == "POSIX") continue;
        if (language.find_first_not_of(kLanguageNameCharacters) != std::string::npos) continue;
        for (char& letter : language) {
            if (letter == '_') letter = '-';
        }
        // Compared after "_" has become "-", so two spellings of one language count as duplicates.
        // The first one stays, which keeps the order of preference.
        if (std::find(languages.begin(), languages.end(), language) == languages.end()) languages.push_back(language);
    }
    return languages;
}

// ["sv-SE","sv","de-AT","de"]; the names hold no character that needs escaping.
std::string language_list_literal(const std::vector<std::string>& languages) {
    std::string literal = "[";
    for (const auto& language : languages) {
        // A length above 1 means a name already follows the bracket, so only later names get a
        // comma. An empty list gives "[]".
        if (literal.size() > 1) literal += ",";
        literal += "\"" + language + "\"";
    }
    return literal + "]";
}

// Compares the start of the address, case-sensitively. A null address counts as empty and stays
// inside.
bool opens_outside(const char* uri) {
    std::string_view text(uri ? uri : "");
    for (std::string_view scheme : {"http:", "https:", "mailto:", "tel:"}) {
        if (text.starts_with(scheme)) return true;
    }
    return false;
}

// The web view shows only the app's own pages. A link the writer follows to
// the web opens in the browser; any other navigation is refused.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer) {
    // Other decisions, such as those about responses, go back to WebKit's default handling. The
    // cast below is valid only for the two types let through here.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string_view text(uri ? uri : "");
    bool own_page = is_app_page_uri(uri) || text == "about:blank" || text == "about:srcdoc";
    // An own page requested in a new window does not pass here and ends in the refusal below, so
    // the shell keeps its single view.
    if (own_page && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    // Without the gesture check, a script could launch the browser by itself just by changing the
    // location.
    if (webkit_navigation_action_is_user_gesture(action) && opens_outside(uri)) {
        auto opened = open_with_system(uri);
        if (!opened) g_printerr("%s\n", opened.error().message.c_str());
    }
    // Also reached after a link went to the browser: the view itself must stay on the app's page.
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent load_event, gpointer data) {
    // At the commit the new document takes the place of the old one. Acting on an earlier event
    // would drop the state of a page that stays if the navigation fails.
    if (load_event == WEBKIT_LOAD_COMMITTED) forget_page(*static_cast<Shell*>(data));
}

// Hands the session the existing view instead of a new one, so tests drive the real window. WebKit
// expects such a view to have been built with "is-controlled-by-automation", as create_main_window
// does.
WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
    return static_cast<Shell*>(data)->web_view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    Shell& shell = *static_cast<Shell*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, shell.context.product_name.c_str());
    webkit_application_info_set_version(info, 1, 0, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), &shell);
}

// WebKit's accelerated path composites every frame with GL. Without a
// graphics processor that GL is a CPU rasteriser, and compositing through it
// costs far more than painting the page on the CPU directly; the check for a
// GPU device first keeps machines without one from loading GL at all.
bool draws_with_gpu() {
    if (!has_render_node("/dev/dri")) return false;
    auto renderer = display_gl_renderer();
    // A renderer that cannot be determined counts as no GPU, so the page is then painted on the
    // CPU.
    return renderer && !is_software_renderer(*renderer);
}

// Builds the context that the view is later constructed with. The caller receives the reference.
// `shell` is handed to callbacks as a bare pointer, so it must outlive the context.
WebKitWebContext* make_web_context(Shell& shell) {
    // Local storage lives under the data directory, readable only by the user.
    WebKitWebsiteDataManager* data_manager = nullptr;
    if (auto data_dir = default_data_dir()) {
        std::string storage_dir = (*data_dir / "webview").string();
        // The mode given to mkdir affects only directories it creates; the chmod also narrows one
        // that already existed with wider permissions.
        if (g_mkdir_with_parents(storage_dir.c_str(), 0700) == 0) g_chmod(storage_dir.c_str(), 0700);
        std::string cache_dir = std::string(g_get_user_cache_dir()) + "/" + shell.context.bundle_identifier;
        data_manager = webkit_website_data_manager_new("base-data-directory", storage_dir.c_str(),
                                                       "base-cache-directory", cache_dir.c_str(), nullptr);
    } else {
        // With no data directory, storage is kept in memory and is gone when the app ends.
        data_manager = webkit_website_data_manager_new_ephemeral();
    }
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
    g_object_unref(data_manager);

    auto languages = system_languages();
    if (!languages.empty()) {
        std::vector<const gchar*> list;
        // The list borrows pointers into `languages`, which must stay unchanged until the call
        // below returns. WebKit finds the end by the null entry.
        for (const auto& language : languages) list.push_back(language.c_str());
        list.push_back(nullptr);
        webkit_web_context_set_preferred_languages(context, list.data());
    }

    webkit_web_context_register_uri_scheme(context, config::kInterfaceScheme, on_interface_request, &shell, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Custom schemes get neither property by default: "secure" makes the pages count as a secure
    // context, and "CORS enabled" lets them make cross-origin requests to the scheme.
    webkit_security_manager_register_uri_scheme_as_secure(security, config::kInterfaceScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, config::kInterfaceScheme);

    if (shell.automation) {
        webkit_web_context_set_automation_allowed(context, TRUE);
        g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &shell);
    }
    return context;
}

WebKitUserContentManager* make_content_manager(Shell& shell) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // The token becomes part of the script's text here, so shell.ipc_token must already be set; a
    // later change would not reach the script.
    std::string source = replace_all(kIpcScript, "__PELMORA_TOKEN__", shell.ipc_token);
    source = replace_all(std::move(source), "__PELMORA_SCHEME__", config::kInterfaceScheme);
    // The web view's navigator shows only the first of these; the interface's
    // language choice needs them all.
    source = replace_all(std::move(source), "__PELMORA_LANGUAGES__", language_list_literal(system_languages()));
    // The allow list and the top-frame setting keep the script, and the token inside it, out of
    // foreign pages and embedded frames. Injection at document start puts it ahead of the page's
    // own scripts.
    std::string own_pages = std::string(config::kInterfaceOrigin) + "/*";
    const gchar* allow_list[] = {own_pages.c_str(), nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    connect_bridge(shell, content);
    return content;
}

}  // namespace

// Builds the window from the inside out: token, context, content manager, view, then the GTK
// window around it. The order matters, because the script embeds the token and the view takes the
// context and content manager at construction. Nothing is loaded until load_start_page.
void create_main_window(Shell& shell) {
    // A token that was set beforehand is kept.
    if (shell.ipc_token.empty()) shell.ipc_token = random_token();
    shell.web_context = make_web_context(shell);
    WebKitUserContentManager* content = make_content_manager(shell);
    // These three properties can be set only during construction, hence g_object_new.
    shell.web_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", shell.web_context,
                                                  "user-content-manager", content, "is-controlled-by-automation",
                                                  shell.automation ? TRUE : FALSE, nullptr));
    // The view holds its own reference to the content manager by now.
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(shell.web_view);
    if (!draws_with_gpu()) {
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    if (shell.automation) webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
    g_signal_connect(shell.web_view, "decide-policy", G_CALLBACK(on_decide_policy), &shell);
    g_signal_connect(shell.web_view, "load-changed", G_CALLBACK(on_load_changed), &shell);

    const WindowConfig& config = shell.context.main_window;
    GtkWidget* window = gtk_application_window_new(shell.application);
    shell.window = GTK_WINDOW(window);
    gtk_window_set_title(shell.window, config.title.c_str());
    gtk_window_set_default_size(shell.window, config.width, config.height);
    // Only the minimum size is filled in, and GDK_HINT_MIN_SIZE tells GTK to ignore the other
    // fields.
    GdkGeometry limits{};
    limits.min_width = config.min_width;
    limits.min_height = config.min_height;
    gtk_window_set_geometry_hints(shell.window, nullptr, &limits, GDK_HINT_MIN_SIZE);
    // The container takes over the new view's floating reference, so the view now lives as long as
    // the window holds it.
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(shell.web_view));
    gtk_widget_show_all(window);
}

// Needs the view from create_main_window. The address is the origin, "/" and the configured page,
// so "index.html" is written without a leading slash; it then matches the bridge script's allow
// list.
void load_start_page(Shell& shell) {
    std::string start = std::string(config::kInterfaceOrigin) + "/" + shell.context.main_window.start_page;
    webkit_web_view_load_uri(shell.web_view, start.c_str());
}

}  // namespace pelmora::platform
