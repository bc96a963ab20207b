// Stands in for the desktop's keyring prompter on a test's private session
// bus: it owns the prompter's name before one could be started, answers every
// prompt of the keyring daemon as a writer who refuses it (Cancel), or, given
// the keyring's password as its one argument, as a writer who types it, and
// writes one line per prompt to standard output, so a test counts how often
// the writer would have been asked.
#define GCR_API_SUBJECT_TO_CHANGE
#include <gcr/gcr-base.h>
#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kIntrospection = R"(<node>
  <interface name="org.gnome.keyring.internal.Prompter">
    <method name="BeginPrompting"><arg name="callback" type="o" direction="in"/></method>
    <method name="PerformPrompt">
      <arg name="callback" type="o" direction="in"/>
      <arg name="type" type="s" direction="in"/>
      <arg name="properties" type="a{sv}" direction="in"/>
      <arg name="exchange" type="s" direction="in"/>
    </method>
    <method name="StopPrompting"><arg name="callback" type="o" direction="in"/></method>
  </interface>
</node>)";

void call_back(GDBusConnection* connection, const char* client, const char* callback, const char* method,
               GVariant* parameters) {
    g_dbus_connection_call(connection, client, callback, "org.gnome.keyring.internal.Prompter.Callback", method,
                           parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

const char* typed_password = nullptr;  // none: every prompt is refused

GVariant* reply(const char* answer, const char* exchange = "") {
    return g_variant_new("(s@a{sv}s)", answer, g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), exchange);
}

// The daemon's side of the secret exchange comes with the prompt; the password
// goes back encrypted for it alone.
GVariant* typed_reply(const char* daemon_exchange) {
    GcrSecretExchange* exchange = gcr_secret_exchange_new(nullptr);
    gchar* sent = nullptr;
    if (gcr_secret_exchange_receive(exchange, daemon_exchange)) {
        sent = gcr_secret_exchange_send(exchange, typed_password, -1);
    }
    GVariant* answer = sent ? reply("yes", sent) : reply("no");
    g_free(sent);
    g_object_unref(exchange);
    return answer;
}

// The daemon opens a prompt (BeginPrompting), shows it (PerformPrompt) and
// closes it (StopPrompting), naming its own callback object each time; each
// step is answered on that object: ready, the writer's answer ("no" is
// Cancel, "yes" with the password for a password prompt), done.
void on_call(GDBusConnection* connection, const char* sender, const char*, const char*, const char* method,
             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
    const char* callback = nullptr;
    g_variant_get_child(parameters, 0, "&o", &callback);
    std::string path = callback;
    std::string name = method;
    GVariant* answer = nullptr;
    if (name == "PerformPrompt") {
        const char* type = nullptr;
        const char* daemon_exchange = nullptr;
        g_variant_get_child(parameters, 1, "&s", &type);
        g_variant_get_child(parameters, 3, "&s", &daemon_exchange);
        std::printf("prompt %s\n", type);
        std::fflush(stdout);
        if (!typed_password) answer = reply("no");
        else if (std::string(type) == "password") answer = typed_reply(daemon_exchange);
        else answer = reply("yes");
    }
    // Takes the invocation, and the parameters with it.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (name == "BeginPrompting") {
        call_back(connection, sender, path.c_str(), "PromptReady", reply(""));
    } else if (name == "PerformPrompt") {
        call_back(connection, sender, path.c_str(), "PromptReady", answer);
    } else {
        call_back(connection, sender, path.c_str(), "PromptDone", nullptr);
    }
}

}  // namespace

struct Prompter {
    GMainLoop* loop;
    GDBusNodeInfo* node;
};

int main(int argc, char** argv) {
    if (argc > 1) typed_password = argv[1];
    Prompter prompter{g_main_loop_new(nullptr, FALSE), g_dbus_node_info_new_for_xml(kIntrospection, nullptr)};
    static const GDBusInterfaceVTable vtable = {on_call, nullptr, nullptr, {}};
    auto on_bus = +[](GDBusConnection* connection, const char*, gpointer data) {
        g_dbus_connection_register_object(connection, "/org/gnome/keyring/Prompter",
                                          static_cast<Prompter*>(data)->node->interfaces[0], &vtable, nullptr, nullptr,
                                          nullptr);
    };
    // Only once the name is ours may the test go on: the daemon would start
    // the real prompter otherwise.
    auto on_name = +[](GDBusConnection*, const char*, gpointer) {
        std::printf("ready\n");
        std::fflush(stdout);
    };
    auto on_lost = +[](GDBusConnection*, const char*, gpointer data) {
        g_main_loop_quit(static_cast<Prompter*>(data)->loop);
    };
    g_bus_own_name(G_BUS_TYPE_SESSION, "org.gnome.keyring.SystemPrompter", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, on_bus,
                   on_name, on_lost, &prompter, nullptr);
    g_main_loop_run(prompter.loop);
    return 1;
}
