/*
 * Starts a program with a URL as its argument and learns from the GLib main loop how it ended. The
 * returned result covers only the start itself. A later failure reaches the caller through
 * on_failure, at most once and only within kOpenerWatchSeconds of the start. An OpenerWatch
 * carries that callback, the program's name and the start time over to on_opener_ended.
 */
#include "platform/url_opener.hpp"

#include <fmt/format.h>
#include <glib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace pelmora::platform {
namespace {

struct OpenerWatch {
    std::string program;
    gint64 started_us;
    OpenerFailed on_failure;
};

// Takes over the watch allocated at the start, so each return path frees it.
void on_opener_ended(GPid pid, gint wait_status, gpointer data) {
    std::unique_ptr<OpenerWatch> watch(static_cast<OpenerWatch*>(data));
    g_spawn_close_pid(pid);
    // The limit is 10 * 1,000,000 microseconds on the monotonic clock, so setting the system time
    // does not shift it.
    bool in_time = g_get_monotonic_time() - watch->started_us <= gint64(kOpenerWatchSeconds) * G_USEC_PER_SEC;
    if (!watch->on_failure || !in_time) return;
    if (WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0) return;
    // WEXITSTATUS has a meaning only after a normal exit and WTERMSIG only after a death by
    // signal, hence the two texts.
    watch->on_failure(WIFEXITED(wait_status)
                          ? fmt::format("{} ended with status {}", watch->program, WEXITSTATUS(wait_status))
                          : fmt::format("{} was ended by signal {}", watch->program, WTERMSIG(wait_status)));
}

}  // namespace

Expected<void> open_with_system(const std::string& url, OpenerFailed on_failure) {
    return open_with_program("xdg-open", url, std::move(on_failure));
}

Expected<void> open_with_program(const std::string& program, const std::string& url, OpenerFailed on_failure) {
    const gchar* argv[] = {program.c_str(), url.c_str(), nullptr};
    GError* error = nullptr;
    GPid pid = 0;
    // Its own session, so the browser outlives us and no shell sees the URL.
    auto detach = [](gpointer) { setsid(); };
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would reap the child itself, and the child watch
    // could not report its status.
    gboolean started = g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                                     GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                                 G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL |
                                                 G_SPAWN_STDIN_FROM_DEV_NULL),
                                     detach, nullptr, &pid, &error);
    if (started) {
        // The watch also reaps it, however long it runs.
        g_child_watch_add(pid, on_opener_ended, new OpenerWatch{program, g_get_monotonic_time(), std::move(on_failure)});
        return {};
    }
    // No watch exists on this path, so on_failure is not called; the text is copied before the
    // GError that owns it is freed.
    std::string message = error && error->message ? error->message : "the URL opener could not be started";
    if (error) g_error_free(error);
    return make_error(message);
}

}  // namespace pelmora::platform
