// Where the real novels are read from: `../shared/novels` beside the
// project, or the folder that PELMORA_NOVELS_DIR names (a checkout elsewhere,
// such as a second work tree).
#pragma once

#include <cstdlib>
#include <filesystem>

namespace pelmora::testing {

inline std::filesystem::path novels_folder() {
    if (const char* folder = std::getenv("PELMORA_NOVELS_DIR"); folder != nullptr && *folder != '\0') return folder;
    return std::filesystem::path(PELMORA_SOURCE_DIR) / ".." / "shared" / "novels";
}

}  // namespace pelmora::testing
