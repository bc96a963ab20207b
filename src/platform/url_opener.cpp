#include "platform/url_opener.hpp"

#include <glib.h>
#include <unistd.h>

namespace pelmora::platform {

Expected<void> open_with_system(const std::string& url) { return open_with_program("xdg-open", url); }

Expected<void> open_with_program(const std::string& program, const std::string& url) {
    const gchar* argv[] = {program.c_str(), url.c_str(), nullptr};
    GError* error = nullptr;
    // Its own session, so the browser outlives us and no shell sees the URL.
    auto detach = [](gpointer) { setsid(); };
    gboolean started = g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                                     GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                 G_SPAWN_STDERR_TO_DEV_NULL | G_SPAWN_STDIN_FROM_DEV_NULL),
                                     detach, nullptr, nullptr, &error);
    if (started) return {};
    std::string message = error && error->message ? error->message : "the URL opener could not be started";
    if (error) g_error_free(error);
    return make_error(message);
}

}  // namespace pelmora::platform
