// The plugin commands the interface uses: native dialogs, writing and removing
// the files the writer picked, showing URLs in the browser, and event
// subscriptions. Every other admitted plugin command answers "not found".
#include <fmt/format.h>

#include <string>

#include "common/error_texts.hpp"
#include "common/json_text.hpp"
#include "common/percent_encoding.hpp"
#include "platform/dialog_start.hpp"
#include "platform/file_writes.hpp"
#include "platform/interface_files.hpp"
#include "platform/page_call.hpp"
#include "platform/shell.hpp"

namespace pelmora::platform {
namespace {

using Json = nlohmann::json;


std::string short_name(const std::string& command) { return command.substr(command.find('|') + 1); }

std::string missing_key(const PageCall& call, const char* key) {
    std::string name = short_name(call.command);
    return fmt::format(fmt::runtime(texts::kInvalidArgs), key, name,
                       fmt::format(fmt::runtime(texts::kMissingRequiredKey), name, key));
}

// A text argument, or nothing (the reply already rejected).
std::optional<std::string> required_text(const PageCall& call, const char* key, PageReply& reply) {
    if (call.args.is_object()) {
        auto found = call.args.find(key);
        if (found != call.args.end() && found->is_string()) return found->get<std::string>();
    }
    reply.reject(missing_key(call, key));
    return std::nullopt;
}

std::optional<std::string> optional_text(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

bool flag(const Json& object, const char* key) {
    if (!object.is_object()) return false;
    auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

const Json& options_of(const PageCall& call) {
    static const Json kNone = Json::object();
    if (!call.args.is_object()) return kNone;
    auto found = call.args.find("options");
    return found == call.args.end() ? kNone : *found;
}

// ---- dialogs ----

enum class DialogKind { Open, Save, Confirm };

struct PendingDialog {
    Shell* shell;
    DialogKind kind;
    bool multiple = false;
    std::unique_ptr<PageReply> reply;
    std::string folder_at_show;
    std::optional<std::string> picked_package;  // a .scriv folder chosen as one item
};

constexpr int kPackageChosen = 1;

// Answers a dialog; paths the writer picked join the run's file scope.
void answer_dialog(PendingDialog& pending, const Json& result) {
    auto admit = [&](const Json& value) {
        if (value.is_string()) pending.shell->file_scope.allow(value.get<std::string>());
    };
    if (result.is_array()) {
        for (const auto& path : result) admit(path);
    } else {
        admit(result);
    }
    pending.reply->resolve(write_json(result));
}

Json chosen_paths(GtkFileChooser* chooser, bool multiple) {
    if (!multiple) {
        gchar* name = gtk_file_chooser_get_filename(chooser);
        Json result = name ? Json(name) : Json(nullptr);
        g_free(name);
        return result;
    }
    Json result = Json::array();
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* item = names; item; item = item->next) result.push_back(static_cast<const char*>(item->data));
    g_slist_free_full(names, g_free);
    return result;
}

gboolean destroy_widget(gpointer widget) {
    gtk_widget_destroy(GTK_WIDGET(widget));
    return G_SOURCE_REMOVE;
}

void on_dialog_response(GtkDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<PendingDialog> pending(static_cast<PendingDialog*>(data));
    // The dialog answers once: no later signal of it (a folder change while
    // it goes away) may reach the record freed here.
    g_signal_handlers_disconnect_by_data(dialog, data);
    Json result = nullptr;
    if (pending->kind == DialogKind::Confirm) {
        result = response == GTK_RESPONSE_OK;
    } else if (response == kPackageChosen && pending->picked_package) {
        result = pending->multiple ? Json::array({*pending->picked_package}) : Json(*pending->picked_package);
    } else if (response == GTK_RESPONSE_ACCEPT) {
        result = chosen_paths(GTK_FILE_CHOOSER(dialog), pending->multiple);
    }
    answer_dialog(*pending, result);
    // Gone from the screen now, destroyed once GTK has finished what set
    // the answer off: the file chooser goes on with its own work after the
    // signal (the folder change that picked a package, the key that opened
    // a file) and would find its widgets destroyed under it.
    // Held meanwhile: GTK destroys a dialog closed with Escape by itself.
    gtk_widget_hide(GTK_WIDGET(dialog));
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, destroy_widget, g_object_ref(dialog), g_object_unref);
}

// A Scrivener project is a folder ending in ".scriv" that writers see as one
// file: opening it in the chooser picks it instead of browsing into it.
void on_folder_changed(GtkFileChooser* chooser, gpointer data) {
    auto* pending = static_cast<PendingDialog*>(data);
    gchar* folder = gtk_file_chooser_get_current_folder(chooser);
    std::string path = folder ? folder : "";
    g_free(folder);
    constexpr std::string_view kPackageSuffix = ".scriv";
    if (path == pending->folder_at_show || path.size() <= kPackageSuffix.size()) return;
    if (path.compare(path.size() - kPackageSuffix.size(), kPackageSuffix.size(), kPackageSuffix) != 0) return;
    pending->picked_package = path;
    gtk_dialog_response(GTK_DIALOG(chooser), kPackageChosen);
}

// A key typed into the file list can move the focus to a widget the dialog
// shows only then (the location entry, at "/"), and GTK hands that widget
// the next key event, a quick typist's release of "/" or the next letter,
// before its next frame has realized it: GTK then drops the event with a
// critical warning (a letter would be lost). Realized at once, the widget
// takes the event as GTK would a frame later.
gboolean on_dialog_key(GtkWidget* dialog, GdkEvent*, gpointer) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
    if (focus && !gtk_widget_get_realized(focus) && gtk_widget_get_visible(focus)) gtk_widget_realize(focus);
    return FALSE;
}

void add_filters(GtkFileChooser* chooser, const Json& options) {
    auto filters = options.is_object() ? options.find("filters") : options.end();
    if (!options.is_object() || filters == options.end() || !filters->is_array()) return;
    for (const auto& filter : *filters) {
        GtkFileFilter* file_filter = gtk_file_filter_new();
        if (auto name = optional_text(filter, "name")) gtk_file_filter_set_name(file_filter, name->c_str());
        auto extensions = filter.is_object() ? filter.find("extensions") : filter.end();
        if (filter.is_object() && extensions != filter.end() && extensions->is_array()) {
            for (const auto& extension : *extensions) {
                if (!extension.is_string()) continue;
                std::string pattern = "*." + extension.get<std::string>();
                gtk_file_filter_add_pattern(file_filter, pattern.c_str());
                gchar* upper = g_ascii_strup(pattern.c_str(), -1);
                gtk_file_filter_add_pattern(file_filter, upper);
                g_free(upper);
            }
        }
        gtk_file_chooser_add_filter(chooser, file_filter);
    }
}

void apply_default_path(GtkFileChooser* chooser, const Json& options, bool saving) {
    auto default_path = optional_text(options, "defaultPath");
    if (default_path && !default_path->empty() && g_file_test(default_path->c_str(), G_FILE_TEST_IS_DIR)) {
        gtk_file_chooser_set_current_folder(chooser, default_path->c_str());
        return;
    }
    DialogStart start = dialog_start(default_path.value_or(""));
    // GTK would start a save dialog in the working folder.
    if (!start.folder && saving) start.folder = proposed_save_folder();
    if (start.folder) gtk_file_chooser_set_current_folder(chooser, start.folder->c_str());
    if (saving && !start.name.empty()) gtk_file_chooser_set_current_name(chooser, start.name.c_str());
}

// In automation runs dialogs cannot be driven, so they answer with the
// configured reply instead of showing.
bool answer_for_automation(Shell& shell, std::unique_ptr<PendingDialog>& pending) {
    if (!shell.automation || !shell.automation_dialog_reply_json) return false;
    answer_dialog(*pending, Json::parse(*shell.automation_dialog_reply_json, nullptr, false));
    return true;
}

void show_file_dialog(Shell& shell, const PageCall& call, std::unique_ptr<PageReply> reply, bool saving) {
    const Json& options = options_of(call);
    auto pending = std::make_unique<PendingDialog>();
    pending->shell = &shell;
    pending->kind = saving ? DialogKind::Save : DialogKind::Open;
    pending->multiple = !saving && flag(options, "multiple");
    pending->reply = std::move(reply);
    if (answer_for_automation(shell, pending)) return;

    bool folders = !saving && flag(options, "directory");
    GtkFileChooserAction action = saving    ? GTK_FILE_CHOOSER_ACTION_SAVE
                                  : folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                            : GTK_FILE_CHOOSER_ACTION_OPEN;
    auto title = optional_text(options, "title");
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title ? title->c_str() : (saving ? "Save" : "Open"), shell.window,
                                                    action, "_Cancel", GTK_RESPONSE_CANCEL,
                                                    saving ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, pending->multiple);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, saving);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    add_filters(chooser, options);
    apply_default_path(chooser, options, saving);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);

    PendingDialog* waiting = pending.release();
    g_signal_connect(dialog, "response", G_CALLBACK(on_dialog_response), waiting);
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(on_dialog_key), nullptr);
    g_signal_connect(dialog, "key-release-event", G_CALLBACK(on_dialog_key), nullptr);
    gtk_widget_show(dialog);
    if (!saving && !folders) {
        gchar* folder = gtk_file_chooser_get_current_folder(chooser);
        waiting->folder_at_show = folder ? folder : "";
        g_free(folder);
        g_signal_connect(dialog, "current-folder-changed", G_CALLBACK(on_folder_changed), waiting);
    }
}

void show_confirm_dialog(Shell& shell, const PageCall& call, std::unique_ptr<PageReply> reply) {
    auto message = required_text(call, "message", *reply);
    if (!message) return;
    auto pending = std::make_unique<PendingDialog>();
    pending->shell = &shell;
    pending->kind = DialogKind::Confirm;
    pending->reply = std::move(reply);
    if (answer_for_automation(shell, pending)) return;

    auto kind = optional_text(call.args, "kind").value_or("info");
    GtkMessageType type = kind == "warning" ? GTK_MESSAGE_WARNING : kind == "error" ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO;
    GtkWidget* dialog = gtk_message_dialog_new(shell.window, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s",
                                               message->c_str());
    if (auto title = optional_text(call.args, "title")) gtk_window_set_title(GTK_WINDOW(dialog), title->c_str());
    auto cancel_label = optional_text(call.args, "cancelButtonLabel").value_or("Cancel");
    auto ok_label = optional_text(call.args, "okButtonLabel").value_or("OK");
    gtk_dialog_add_button(GTK_DIALOG(dialog), cancel_label.c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), ok_label.c_str(), GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    g_signal_connect(dialog, "response", G_CALLBACK(on_dialog_response), pending.release());
    gtk_widget_show(dialog);
}

// ---- files ----

void write_file(Shell& shell, const PageCall& call, PageReply& reply) {
    if (!call.bytes) {
        reply.reject("unexpected invoke body: write_file takes the file's bytes as the raw body");
        return;
    }
    auto header = call.headers.find("path");
    if (header == call.headers.end()) {
        reply.reject(missing_key(call, "path"));
        return;
    }
    auto path = shell.file_scope.admit(decode_path(header->second));
    if (!path) return reply.reject(path.error().message);
    auto written = write_file_atomically(*path, *call.bytes);
    if (!written) return reply.reject(written.error().message);
    reply.resolve("null");
}

void remove(Shell& shell, const PageCall& call, PageReply& reply) {
    auto path_text = required_text(call, "path", reply);
    if (!path_text) return;
    auto path = shell.file_scope.admit(*path_text);
    if (!path) return reply.reject(path.error().message);
    auto removed = remove_file(*path);
    if (!removed) return reply.reject(removed.error().message);
    reply.resolve("null");
}

// ---- opener and events ----

void open_url(Shell& shell, const PageCall& call, PageReply& reply) {
    auto url = required_text(call, "url", reply);
    if (!url) return;
    auto admitted = check_opener_url(*url, optional_text(call.args, "with"));
    if (!admitted) return reply.reject(admitted.error().message);
    // An automation run's browser is the test's (as for the sign-in page), so
    // a page the interface opens, such as the checkout, reaches the test.
    const auto& test_browser = shell.automation_overrides.url_opener;
    auto opened = test_browser ? open_with_program(*test_browser, *url) : open_with_system(*url);
    if (!opened) return reply.reject(opened.error().message);
    reply.resolve("null");
}

void listen(Shell& shell, const PageCall& call, PageReply& reply) {
    auto event = required_text(call, "event", reply);
    if (!event) return;
    auto handler = call.args.find("handler");
    if (handler == call.args.end() || !handler->is_number_integer()) return reply.reject(missing_key(call, "handler"));
    // The reply goes first, so the page holds its event id before any
    // event that waited for this name reaches the handler.
    std::vector<EventDelivery> waiting;
    auto event_id = shell.events.listen(*event, handler->get<std::int64_t>(), waiting);
    reply.resolve(std::to_string(event_id));
    queue_for_page(shell, std::move(waiting));
}

void unlisten(Shell& shell, const PageCall& call, PageReply& reply) {
    auto event = required_text(call, "event", reply);
    if (!event) return;
    auto event_id = call.args.find("eventId");
    if (event_id == call.args.end() || !event_id->is_number_integer()) return reply.reject(missing_key(call, "eventId"));
    shell.events.unlisten(*event, event_id->get<std::uint32_t>());
    reply.resolve("null");
}

}  // namespace

void call_plugin(Shell& shell, PageCall call, std::unique_ptr<PageReply> reply) {
    const std::string& command = call.command;
    if (command == "plugin:dialog|open") return show_file_dialog(shell, call, std::move(reply), false);
    if (command == "plugin:dialog|save") return show_file_dialog(shell, call, std::move(reply), true);
    if (command == "plugin:dialog|confirm") return show_confirm_dialog(shell, call, std::move(reply));
    if (command == "plugin:fs|write_file") return write_file(shell, call, *reply);
    if (command == "plugin:fs|remove") return remove(shell, call, *reply);
    if (command == "plugin:opener|open_url") return open_url(shell, call, *reply);
    if (command == "plugin:event|listen") return listen(shell, call, *reply);
    if (command == "plugin:event|unlisten") return unlisten(shell, call, *reply);
    reply->reject(fmt::format(fmt::runtime(texts::kCommandNotFound), command));
}

}  // namespace pelmora::platform
