#include "platform/dialog_start.hpp"

#include <algorithm>
#include <filesystem>

namespace pelmora::platform {

DialogStart dialog_start(const std::string& default_path) {
    std::filesystem::path path(default_path);
    if (path.is_absolute()) {
        if (!path.has_filename()) return {path.string(), ""};
        return {path.parent_path().string(), path.filename().string()};
    }
    std::string name = default_path;
    std::replace(name.begin(), name.end(), '/', '-');
    return {std::nullopt, name};
}

}  // namespace pelmora::platform
