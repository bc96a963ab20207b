// Writing and removing the files the writer exports. A write replaces the
// file atomically, so a failed write leaves the old file as it was, and one
// cut short (the app killed meanwhile) leaves nothing behind.
#pragma once

#include <filesystem>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::platform {

// Writes `bytes` to a new file beside `path` (unnamed until it is complete,
// where the file system allows), flushes it to disk, then renames it over
// `path`. A new file gets the usual permissions (0666 less the umask), a
// replaced one keeps its own. Removes, first, what writes cut short left in
// the folder. Fails with the operating system's message.
Expected<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// The same through a named file from the start, as on file systems without
// unnamed files, where a write cut short leaves its file until the next write
// into the folder finds it old enough to remove (apart for tests).
Expected<void> write_file_through_named_file(const std::filesystem::path& path, std::string_view bytes);

// Removes a file or an empty folder; fails with the operating system's message.
Expected<void> remove_file(const std::filesystem::path& path);

}  // namespace pelmora::platform
