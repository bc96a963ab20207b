#include "platform/file_writes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/uuid.hpp"

namespace pelmora::platform {
namespace {

Error system_error(const std::string& what, int error_number) {
    return make_error(fmt::format("{}: {} (os error {})", what, std::strerror(error_number), error_number));
}

// Writes every byte, retrying short writes and interruptions.
bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

Expected<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    std::string target = path.string();
    struct stat existing {};
    bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) return system_error(fmt::format("failed to write {}", target), EISDIR);

    // Created with 0666 so the umask applies as for any new file; a name of
    // its own in the same folder, so the rename stays on one file system.
    std::string staging = (path.parent_path() / ("." + path.filename().string() + "." + new_uuid_v4())).string();
    int descriptor = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return system_error(fmt::format("failed to write {}", target), errno);

    auto abandon = [&](int error_number) {
        ::close(descriptor);
        ::unlink(staging.c_str());
        return system_error(fmt::format("failed to write {}", target), error_number);
    };
    if (replacing && ::fchmod(descriptor, existing.st_mode & 07777) != 0) return abandon(errno);
    if (!write_all(descriptor, bytes)) return abandon(errno);
    if (::fsync(descriptor) != 0) return abandon(errno);
    if (::close(descriptor) != 0) {
        int error_number = errno;
        ::unlink(staging.c_str());
        return system_error(fmt::format("failed to write {}", target), error_number);
    }
    if (::rename(staging.c_str(), target.c_str()) != 0) {
        int error_number = errno;
        ::unlink(staging.c_str());
        return system_error(fmt::format("failed to write {}", target), error_number);
    }
    return {};
}

Expected<void> remove_file(const std::filesystem::path& path) {
    if (::remove(path.c_str()) != 0) return system_error(fmt::format("failed to remove {}", path.string()), errno);
    return {};
}

}  // namespace pelmora::platform
