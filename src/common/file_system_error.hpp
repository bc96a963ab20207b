// The text of a failed file-system call: the system's message and the path it
// was about, as in "Permission denied: /home/mara/Harbour.scriv".
#pragma once

#include <filesystem>

#include "common/expected.hpp"

namespace pelmora {

Error file_system_error(int error_number, const std::filesystem::path& path);

}  // namespace pelmora
