#include "platform/gl_renderer_probe.hpp"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

namespace pelmora::platform {

std::optional<std::string> display_gl_renderer() {
    // A throwaway window of its own: a GL context made on the app's window
    // would switch GDK to drawing that window through GL.
    GdkWindowAttr attributes{};
    attributes.window_type = GDK_WINDOW_TOPLEVEL;
    attributes.wclass = GDK_INPUT_OUTPUT;
    attributes.width = 1;
    attributes.height = 1;
    GdkWindow* window = gdk_window_new(nullptr, &attributes, 0);
    if (!window) return std::nullopt;

    std::optional<std::string> renderer;
    GError* error = nullptr;
    GdkGLContext* context = gdk_window_create_gl_context(window, &error);
    if (context && gdk_gl_context_realize(context, &error)) {
        gdk_gl_context_make_current(context);
        if (const GLubyte* name = glGetString(GL_RENDERER)) renderer = reinterpret_cast<const char*>(name);
        gdk_gl_context_clear_current();
    }
    if (error) g_error_free(error);
    if (context) g_object_unref(context);
    gdk_window_destroy(window);
    return renderer;
}

}  // namespace pelmora::platform
