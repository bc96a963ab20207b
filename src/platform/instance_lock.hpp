// One app at a time on a data folder: the lock on the folder itself, held
// for the app's life. The desktop session's own check (the app's name on the
// session bus) cannot see an app started in another session, or by another
// login of the same writer, on the same folder. Nothing put inside the
// folder stands in for the lock or takes it away. `pelmora-invoke` does not
// take it: it works beside the app, as the store's reservations allow.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "common/file_lock.hpp"

namespace pelmora::platform {

// The folder's lock (the folder made when missing), or none when another
// app holds it. Fails with the file system's text when it cannot be taken.
Expected<std::optional<FileLock>> lock_data_folder(const std::filesystem::path& data_dir);

// Which of the interface's ten languages the writer is told in, from the
// system's languages, most preferred first ("de_DE.UTF-8", "de", "C"): a
// language named exactly wins, then the first whose primary part is one of
// them; English when none is.
std::string refusal_language(const std::vector<std::string>& system_languages);

// What the writer is told, in `language`, when another app holds the folder.
std::string data_folder_in_use_text(const std::filesystem::path& data_dir, const std::string& language = "en");

}  // namespace pelmora::platform
