// Start-up: the application context on a thread of its own, then the GTK
// application; when its loop is ready the window "main" is created and the
// start-up hook runs, and URLs of the app's scheme opened by the system (on
// a cold start or in a later launch) are delivered to the core.
#include "platform/run.hpp"

#include "host/runtime.hpp"

#include <glib-unix.h>
#include <pthread.h>
#include <signal.h>

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/deep_link.hpp"
#include "common/error_texts.hpp"
#include "config/app_context.hpp"
#include "platform/instance_lock.hpp"
#include "platform/local_services.hpp"
#include "platform/page_call.hpp"
#include "platform/platform_secrets.hpp"
#include "platform/shell.hpp"

namespace pelmora::platform {
namespace {

constexpr std::size_t kContextThreadStackBytes = 8 * 1024 * 1024;
constexpr std::string_view kAutomationFlag = "--automation";

struct ContextBuild {
    std::optional<Expected<AppContext>> context;
};

void* build_context_thread(void* data) {
    static_cast<ContextBuild*>(data)->context = build_app_context(compiled_interface_files());
    return nullptr;
}

// The platform's services for the core; each posts to the GUI thread first.
AppHandle make_app_handle(Shell& shell, std::filesystem::path data_dir) {
    AppHandle app = make_headless_app_handle(std::move(data_dir));
    app.settings = shell.settings;
    app.emit_event = [&shell](const std::string& event, const std::string& payload_json) {
        run_on_main([&shell, event, payload_json] { emit_to_listeners(shell, event, payload_json); });
    };
    app.open_url = [](const std::string& url, OpenerFailed on_failure) {
        return open_with_system(url, std::move(on_failure));
    };
    app.focus_main_window = [&shell] {
        run_on_main([&shell] {
            if (shell.window) gtk_window_present(shell.window);
        });
    };
    install_platform_secrets(app);
    apply_automation_overrides(shell.automation_overrides, app);
    return app;
}

// The start-up hook: the data directory, the store, the two states, then the
// deep-link listener. Nothing is registered when a step fails.
Expected<void> setup_app(Shell& shell) {
    auto data_dir = default_data_dir();
    if (!data_dir) return data_dir.error();
    auto core = setup_core(make_app_handle(shell, *data_dir));
    if (!core) return core.error();
    shell.core = std::move(*core);
    CoreState* core_state = shell.core.get();
    shell.core_listeners[kDeepLinkEvent].push_back(
        [core_state](const std::string& payload_json) { handle_deep_link_urls(core_state->app, payload_json); });
    return {};
}

std::vector<std::string> language_names() {
    std::vector<std::string> names;
    for (const gchar* const* name = g_get_language_names(); *name; ++name) names.emplace_back(*name);
    return names;
}

// Takes the data folder's lock. When another app holds it, the writer is
// told (a dialog in the system's language, and standard error in English,
// for the log) and this app ends. A folder that cannot be locked at all
// (one that cannot be made or opened) ends start-up as a failed start-up
// does: it would fail the store as well.
bool take_data_folder(Shell& shell) {
    auto data_dir = default_data_dir();
    if (!data_dir) return true;
    auto lock = lock_data_folder(*data_dir);
    if (lock && *lock) {
        shell.instance_lock = std::move(*lock);
        return true;
    }
    if (!lock) {
        std::fprintf(stderr, "%s\n", fmt::format(fmt::runtime(texts::kFailedToSetupApp), lock.error().message).c_str());
    } else {
        std::fprintf(stderr, "%s\n", data_folder_in_use_text(*data_dir).c_str());
        // Automation runs have nobody to close a dialog.
        if (!shell.automation) {
            const std::string shown = data_folder_in_use_text(*data_dir, refusal_language(language_names()));
            GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_CLOSE,
                                                       "%s", shown.c_str());
            gtk_window_set_title(GTK_WINDOW(dialog), shell.context.product_name.c_str());
            gtk_dialog_run(GTK_DIALOG(dialog));
            gtk_widget_destroy(dialog);
        }
    }
    shell.exit_status = 1;
    g_application_quit(G_APPLICATION(shell.application));
    return false;
}

void ensure_main_window(Shell& shell) {
    if (shell.window || shell.exit_status != 0) return;
    if (!take_data_folder(shell)) return;
    create_main_window(shell);
    auto started = setup_app(shell);
    if (!started) {
        std::fprintf(stderr, "%s\n", fmt::format(fmt::runtime(texts::kFailedToSetupApp), started.error().message).c_str());
        shell.exit_status = 1;
        g_application_quit(G_APPLICATION(shell.application));
        return;
    }
    load_start_page(shell);
}

// SIGTERM quits as Ctrl+Q does, through the wait for submissions on their way.
gboolean on_terminate(gpointer application) {
    g_application_quit(G_APPLICATION(application));
    return G_SOURCE_REMOVE;
}

void on_startup(GApplication* application, gpointer) {
    g_unix_signal_add(SIGTERM, on_terminate, application);
    GSimpleAction* quit = g_simple_action_new("quit", nullptr);
    g_signal_connect_swapped(quit, "activate", G_CALLBACK(g_application_quit), application);
    g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(quit));
    g_object_unref(quit);
    const gchar* quit_keys[] = {"<Primary>q", nullptr};
    gtk_application_set_accels_for_action(GTK_APPLICATION(application), "app.quit", quit_keys);
}

void on_activate(GApplication*, gpointer data) {
    Shell& shell = *static_cast<Shell*>(data);
    bool created = shell.window == nullptr;
    ensure_main_window(shell);
    if (!created && shell.window) gtk_window_present(shell.window);
}

void on_open(GApplication*, GFile** files, gint file_count, const gchar*, gpointer data) {
    Shell& shell = *static_cast<Shell*>(data);
    ensure_main_window(shell);
    if (shell.exit_status != 0) return;
    std::string scheme_prefix = std::string(config::kUrlScheme) + ":";
    std::vector<std::string> urls;
    for (gint index = 0; index < file_count; ++index) {
        gchar* uri = g_file_get_uri(files[index]);
        if (uri && std::string_view(uri).starts_with(scheme_prefix)) urls.emplace_back(uri);
        g_free(uri);
    }
    deliver_opened_urls(shell, urls);
}

// An automation run never hands its work to a running instance: when one
// holds the app's name on the bus, it runs on its own.
bool another_instance_running() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner",
                                                  g_variant_new("(s)", config::kBundleIdentifier),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return owned;
}

}  // namespace

int run(int argc, char** argv) {
    // On a machine with plenty of memory the web process's script engine
    // lets its heap grow to about four times what survived its last full
    // collection, so a PDF export of a long report holds a few hundred
    // megabytes of garbage at its peak; this halves that headroom. Set
    // before any thread starts (the web process inherits it); a value the
    // writer set stays.
    g_setenv("JSC_heapGrowthMaxIncrease", "1", FALSE);

    std::vector<char*> arguments;
    bool automation = false;
    for (int index = 0; index < argc; ++index) {
        if (index > 0 && std::string_view(argv[index]) == kAutomationFlag) {
            automation = true;
            continue;
        }
        arguments.push_back(argv[index]);
    }

    ContextBuild build;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kContextThreadStackBytes);
    pthread_t thread;
    int created = pthread_create(&thread, &attributes, build_context_thread, &build);
    pthread_attr_destroy(&attributes);
    if (created != 0) {
        std::fprintf(stderr, "unable to create thread with 8MiB stack: %s (os error %d)\n", std::strerror(created),
                     created);
        return 101;
    }
    pthread_join(thread, nullptr);
    if (!build.context || !*build.context) {
        std::fprintf(stderr, "failed to build the application context: %s\n",
                     build.context ? build.context->error().message.c_str() : "no context");
        return 101;
    }

    Shell shell;
    shell.context = std::move(**build.context);
    shell.settings = build_settings();
    if (auto local = apply_local_services(shell.settings); !local) {
        std::fprintf(stderr, "%s\n", local.error().message.c_str());
        return 1;
    }
    shell.automation = automation;
    if (automation) {
        if (const char* reply = std::getenv("PELMORA_AUTOMATION_DIALOG_REPLY")) shell.automation_dialog_reply_json = reply;
        shell.automation_overrides = read_automation_overrides();
    }

    GApplicationFlags flags = G_APPLICATION_HANDLES_OPEN;
    if (automation && another_instance_running()) flags = GApplicationFlags(flags | G_APPLICATION_NON_UNIQUE);
    shell.application = gtk_application_new(shell.context.bundle_identifier.c_str(), flags);
    g_signal_connect(shell.application, "startup", G_CALLBACK(on_startup), &shell);
    g_signal_connect(shell.application, "activate", G_CALLBACK(on_activate), &shell);
    g_signal_connect(shell.application, "open", G_CALLBACK(on_open), &shell);
    int status = g_application_run(G_APPLICATION(shell.application), static_cast<int>(arguments.size()), arguments.data());
    const int exit_code = shell.exit_status != 0 ? shell.exit_status : status;
    // Ctrl+Q, the closed window and SIGTERM all end the loop and come here.
    // An analysis submission on its way is given a few seconds to keep its
    // job's id; the next run recovers one whose reply came later.
    if (shell.core) wait_for_submissions_before_quit(*shell.core);
    // A writer who quits does not wait for an analysis still polling or an
    // import still reading: the database rolls back what was not committed,
    // and the next start clears an unfinished stored copy.
    if (shell.core && has_unfinished_tasks(*shell.core->runtime)) {
        std::fflush(nullptr);
        std::_Exit(exit_code);
    }
    g_object_unref(shell.application);
    return exit_code;
}

}  // namespace pelmora::platform
