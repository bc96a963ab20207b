#include "platform/instance_lock.hpp"

#include <fmt/format.h>

namespace pelmora::platform {

Expected<std::optional<FileLock>> lock_data_folder(const std::filesystem::path& data_dir) {
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    if (error) return make_error(error.message() + ": " + data_dir.string());
    return FileLock::try_acquire(data_dir / kInstanceLockFileName);
}

std::string data_folder_in_use_text(const std::filesystem::path& data_dir) {
    return fmt::format(
        "Pelmora is already running with the data folder {}, perhaps in another desktop session or for another "
        "login. Close that Pelmora first, then start Pelmora again.",
        data_dir.string());
}

}  // namespace pelmora::platform
