#include "platform/file_writes.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "common/file_descriptor.hpp"
#include "common/folder_listing.hpp"
#include "common/uuid.hpp"

namespace pelmora::platform {
namespace {

// A file of a write still under way, in this or another run of the app, is
// younger than this; only older ones count as left behind.
constexpr std::chrono::minutes kLeftoverAge{10};

Error system_error(const std::string& what, int error_number) {
    return make_error(fmt::format("{}: {} (os error {})", what, std::strerror(error_number), error_number));
}

// What a write works on: the file it replaces or makes, and its folder.
struct WriteTarget {
    std::filesystem::path path;
    std::filesystem::path folder;
    // The file there now, when there is one: its permissions carry over.
    const struct stat* replaced;

    Error failure(int error_number) const {
        return system_error(fmt::format("failed to write {}", path.string()), error_number);
    }
};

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

bool is_uuid_v4(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        bool dash_place = index == 8 || index == 13 || index == 18 || index == 23;
        bool hex_digit = (text[index] >= '0' && text[index] <= '9') || (text[index] >= 'a' && text[index] <= 'f');
        if (dash_place ? text[index] != '-' : !hex_digit) return false;
    }
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

// The name a write gives its file before renaming it over the target: hidden,
// in the target's folder (so the rename stays on one file system), unique.
std::string staging_name(const std::filesystem::path& target) {
    return "." + target.filename().string() + "." + new_uuid_v4();
}

bool is_staging_name(std::string_view name) {
    constexpr std::size_t kSuffix = 1 + 36;  // ".<uuid>"
    if (name.size() < 2 + kSuffix || name.front() != '.') return false;
    std::size_t dot = name.size() - kSuffix;
    return name[dot] == '.' && is_uuid_v4(name.substr(dot + 1));
}

// A write cut short between naming its file and the rename (a kill, a crash,
// a power cut; on a file system without unnamed files, the whole write)
// leaves that file behind. The next write into the folder removes such
// files. Failures are ignored: the write itself reports what matters.
void remove_leftovers(const std::filesystem::path& folder) {
    FolderListing listing(::opendir(folder.c_str()));
    if (!listing) return;
    auto oldest_kept = std::chrono::system_clock::now() - kLeftoverAge;
    const int folder_fd = ::dirfd(listing.get());
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!is_staging_name(entry->d_name)) continue;
        struct stat info {};
        if (::fstatat(folder_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        auto modified = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
        if (modified < oldest_kept) ::unlinkat(folder_fd, entry->d_name, 0);
    }
}

// Gives the unnamed file `descriptor` a name. Through /proc when it is there;
// else by the descriptor itself, which needs a privilege or a recent kernel.
bool link_unnamed(int descriptor, const std::string& name) {
    std::string own_path = fmt::format("/proc/self/fd/{}", descriptor);
    if (::linkat(AT_FDCWD, own_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    return ::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

enum class UnnamedWrite { kDone, kUnsupported };

// Fills an unnamed file in the folder (O_TMPFILE), which the system removes
// when the process ends before the file has a name, so a write cut short
// leaves nothing; then names it and renames it over the target, which leaves
// a named file behind only when cut short between those two calls.
Expected<UnnamedWrite> write_unnamed(const WriteTarget& target, std::string_view bytes) {
    // Created with 0666 so the umask applies as for any new file.
    FileDescriptor file(::open(target.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.is_open()) {
        // Kernels and file systems without unnamed files answer with one of these.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return UnnamedWrite::kUnsupported;
        return target.failure(errno);
    }
    if (target.replaced != nullptr && ::fchmod(file.get(), target.replaced->st_mode & 07777) != 0) return target.failure(errno);
    if (!write_all(file.get(), bytes)) return target.failure(errno);
    if (::fsync(file.get()) != 0) return target.failure(errno);

    std::string staging = (target.folder / staging_name(target.path)).string();
    if (!link_unnamed(file.get(), staging)) {
        // Neither /proc nor the privilege: write again, through a named file.
        if (errno == ENOENT || errno == EPERM || errno == EACCES) return UnnamedWrite::kUnsupported;
        return target.failure(errno);
    }
    if (::close(file.release()) != 0 || ::rename(staging.c_str(), target.path.c_str()) != 0) {
        int error_number = errno;
        ::unlink(staging.c_str());
        return target.failure(error_number);
    }
    return UnnamedWrite::kDone;
}

// The same through a named file from the start, for file systems without
// unnamed files; a write cut short leaves that file until the next write
// into the folder.
Expected<void> write_named(const WriteTarget& target, std::string_view bytes) {
    std::string staging = (target.folder / staging_name(target.path)).string();
    int descriptor = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return target.failure(errno);

    auto abandon = [&](int error_number) {
        ::close(descriptor);
        ::unlink(staging.c_str());
        return target.failure(error_number);
    };
    if (target.replaced != nullptr && ::fchmod(descriptor, target.replaced->st_mode & 07777) != 0) return abandon(errno);
    if (!write_all(descriptor, bytes)) return abandon(errno);
    if (::fsync(descriptor) != 0) return abandon(errno);
    if (::close(descriptor) != 0) {
        int error_number = errno;
        ::unlink(staging.c_str());
        return target.failure(error_number);
    }
    if (::rename(staging.c_str(), target.path.c_str()) != 0) {
        int error_number = errno;
        ::unlink(staging.c_str());
        return target.failure(error_number);
    }
    return {};
}

enum class FileKind { kUnnamedWhereSupported, kNamed };

Expected<void> write_replacing(const std::filesystem::path& path, std::string_view bytes, FileKind kind) {
    struct stat existing {};
    bool replacing = ::stat(path.c_str(), &existing) == 0;
    WriteTarget target{path, path.parent_path().empty() ? "." : path.parent_path(), replacing ? &existing : nullptr};
    if (replacing && S_ISDIR(existing.st_mode)) return target.failure(EISDIR);

    remove_leftovers(target.folder);
    if (kind == FileKind::kUnnamedWhereSupported) {
        auto unnamed = write_unnamed(target, bytes);
        if (!unnamed) return unnamed.error();
        if (*unnamed == UnnamedWrite::kDone) return {};
    }
    return write_named(target, bytes);
}

}  // namespace

Expected<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    return write_replacing(path, bytes, FileKind::kUnnamedWhereSupported);
}

Expected<void> write_file_through_named_file(const std::filesystem::path& path, std::string_view bytes) {
    return write_replacing(path, bytes, FileKind::kNamed);
}

Expected<void> remove_file(const std::filesystem::path& path) {
    if (::remove(path.c_str()) != 0) return system_error(fmt::format("failed to remove {}", path.string()), errno);
    return {};
}

}  // namespace pelmora::platform
