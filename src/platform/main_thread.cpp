#include "platform/main_thread.hpp"

#include <glib.h>

namespace pelmora::platform {

void run_on_main(std::function<void()> task) {
    GMainContext* gui_context = g_main_context_default();
    if (g_main_context_is_owner(gui_context)) {
        task();
        return;
    }
    // Not g_main_context_invoke: it runs the task on the calling thread
    // whenever it can take the context, which is the case as soon as the
    // GUI loop has ended (a command finishing while the app quits).
    auto* boxed = new std::function<void()>(std::move(task));
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(
        source,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    g_source_attach(source, gui_context);
    g_source_unref(source);
}

}  // namespace pelmora::platform
