/*
 * Two independent checks, one on the entry names in a folder and one on a renderer string, matched
 * without regard to ASCII case.
 */
#include "platform/gpu_detection.hpp"

#include <string>
#include <system_error>

#include "common/ascii_case.hpp"

namespace pelmora::platform {

bool has_render_node(const std::filesystem::path& dri_dir) {
    std::error_code error;
    // Opening and advancing report through `error`, so a folder that cannot be read ends the scan
    // as false instead of throwing.
    for (std::filesystem::directory_iterator entry(dri_dir, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

bool is_software_renderer(std::string_view gl_renderer) {
    const std::string lowered = to_ascii_lower(gl_renderer);
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"}) {
        if (lowered.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace pelmora::platform
