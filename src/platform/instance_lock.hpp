// One app at a time on a data folder: the lock on "pelmora.lock" in it, held
// for the app's life. The desktop session's own check (the app's name on the
// session bus) cannot see an app started in another session, or by another
// login of the same writer, on the same folder. `pelmora-invoke` does not
// take it: it works beside the app, as the store's reservations allow.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/file_lock.hpp"

namespace pelmora::platform {

inline constexpr const char* kInstanceLockFileName = "pelmora.lock";

// The folder's lock (the folder made when missing), or none when another
// app holds it. Fails with the file system's text.
Expected<std::optional<FileLock>> lock_data_folder(const std::filesystem::path& data_dir);

// What the writer is told when another app holds the folder.
std::string data_folder_in_use_text(const std::filesystem::path& data_dir);

}  // namespace pelmora::platform
