#include "platform/gpu_detection.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace pelmora::platform {

bool has_render_node(const std::filesystem::path& dri_dir) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(dri_dir, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

bool is_software_renderer(std::string_view gl_renderer) {
    std::string lowered(gl_renderer);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"}) {
        if (lowered.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace pelmora::platform
