// Telling a machine that can draw the web view with a graphics processor
// from one where GL would run on the CPU: the facts, without GTK, so that
// they can be tested headless.
#pragma once

#include <filesystem>
#include <string_view>

namespace pelmora::platform {

// Whether `dri_dir` (normally /dev/dri) holds a render node, the device a
// process draws through on a graphics processor. A missing folder is false.
bool has_render_node(const std::filesystem::path& dri_dir);

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU
// (Mesa's llvmpipe, softpipe and swrast, also under zink; Windows' WARP
// under WSL). Hardware renderers may name LLVM too: that is their shader
// compiler and does not count.
bool is_software_renderer(std::string_view gl_renderer);

}  // namespace pelmora::platform
