// Writing and removing the files the writer exports. A write replaces the
// file atomically, so a failed write leaves the old file as it was.
#pragma once

#include <filesystem>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::platform {

// Writes `bytes` to a new file beside `path`, flushes it to disk, then renames
// it over `path`. A new file gets the usual permissions (0666 less the umask),
// a replaced one keeps its own. Fails with the operating system's message.
Expected<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// Removes a file or an empty folder; fails with the operating system's message.
Expected<void> remove_file(const std::filesystem::path& path);

}  // namespace pelmora::platform
