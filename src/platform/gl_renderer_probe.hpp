// The GL renderer the window's display offers, asked once at start-up.
#pragma once

#include <optional>
#include <string>

namespace pelmora::platform {

// The GL_RENDERER string of a GL context made on the default display, or
// nothing when the display offers no GL. Needs GTK initialised.
std::optional<std::string> display_gl_renderer();

}  // namespace pelmora::platform
