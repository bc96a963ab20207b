#include "import/stored_copy.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "common/file_system_error.hpp"
#include "common/folder_listing.hpp"
#include "import/stored_copy_lock.hpp"
#include "import/stored_copy_removal.hpp"

namespace pelmora::import {
namespace {

namespace fs = std::filesystem;

// Deeper than any real project package; guards against pathological trees.
constexpr int kMaxDepth = 64;

// A folder's mode in the copy: the source's, but never one that keeps the
// owner from listing, entering or emptying it (a package from a read-only
// medium has 0555 folders).
mode_t copied_folder_mode(mode_t source_mode) { return (source_mode & 0777) | S_IRWXU; }

// Copies the regular file `source` into `out`, open for writing at
// `destination`, and gives it the source's permissions.
Expected<void> copy_file_into(const fs::path& source, int out, const fs::path& destination) {
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO swapped in after the check
    // is refused or cannot block the import.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in.is_open()) return file_system_error(errno, source);
    struct stat info {};
    if (::fstat(in.get(), &info) != 0) return file_system_error(errno, source);
    if (!S_ISREG(info.st_mode)) return make_error(fmt::format("Not a regular file: {}", source.string()));

    std::array<char, 1 << 16> buffer{};
    while (true) {
        ssize_t read_bytes = ::read(in.get(), buffer.data(), buffer.size());
        if (read_bytes < 0) {
            if (errno == EINTR) continue;
            return file_system_error(errno, source);
        }
        if (read_bytes == 0) break;
        ssize_t written_total = 0;
        while (written_total < read_bytes) {
            ssize_t written = ::write(out, buffer.data() + written_total,
                                      static_cast<size_t>(read_bytes - written_total));
            if (written < 0) {
                if (errno == EINTR) continue;
                return file_system_error(errno, destination);
            }
            written_total += written;
        }
    }
    if (::fchmod(out, info.st_mode & 0777) != 0) return file_system_error(errno, destination);
    return {};
}

Expected<void> copy_regular_file(const fs::path& source, const fs::path& destination) {
    FileDescriptor out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.is_open()) return file_system_error(errno, destination);
    if (auto copied = copy_file_into(source, out.get(), destination); !copied) return copied;
    if (::close(out.release()) != 0) return file_system_error(errno, destination);
    return {};
}

constexpr std::string_view kPartialSuffix = ".partial";

std::string partial_copy_name(const std::string& final_name) { return "." + final_name + std::string(kPartialSuffix); }

// Creates and locks the top of the copy under the folder's shared lock, so
// that no start-up scan meets it unlocked.
Expected<FileDescriptor> start_locked_copy(const fs::path& partial_path, bool is_folder) {
    // Held until this returns; absent where the file system has no locks.
    const auto folder_lock = lock_copies_folder(partial_path.parent_path(), FolderLockKind::Shared);
    return create_locked_copy(partial_path, is_folder);
}

}  // namespace

Expected<void> copy_path(const fs::path& source, const fs::path& destination, int depth) {
    if (depth > kMaxDepth) {
        return make_error(fmt::format("The package is nested more than {} folders deep: {}", kMaxDepth,
                                      source.string()));
    }
    struct stat info {};
    if (::lstat(source.c_str(), &info) != 0) return file_system_error(errno, source);

    if (S_ISDIR(info.st_mode)) {
        if (::mkdir(destination.c_str(), 0700) != 0 && errno != EEXIST) return file_system_error(errno, destination);
        FolderListing folder(::opendir(source.c_str()));
        if (!folder) return file_system_error(errno, source);
        while (dirent* entry = ::readdir(folder.get())) {
            std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            auto copied = copy_path(source / entry->d_name, destination / entry->d_name, depth + 1);
            if (!copied) return copied;
        }
        if (::chmod(destination.c_str(), copied_folder_mode(info.st_mode)) != 0) {
            return file_system_error(errno, destination);
        }
        return {};
    }
    if (S_ISREG(info.st_mode)) return copy_regular_file(source, destination);

    // Links could lead out of the package or back into it, and FIFOs or
    // devices are no part of a manuscript: leave them out of the copy.
    std::fprintf(stderr, "Import: skipped %s (%s)\n", source.c_str(),
                 S_ISLNK(info.st_mode) ? "symbolic link" : "not a regular file or folder");
    return {};
}

CopyName read_copy_name(std::string_view name) {
    for (std::string_view format : {"docx", "scriv"}) {
        const std::string final_suffix = "." + std::string(format);
        const std::string partial_suffix = final_suffix + std::string(kPartialSuffix);
        if (name.size() > partial_suffix.size() + 1 && name.front() == '.' && name.ends_with(partial_suffix)) {
            return {CopyNameKind::Partial, {}, std::string(format)};
        }
        if (name.size() > final_suffix.size() && name.front() != '.' && name.ends_with(final_suffix)) {
            return {CopyNameKind::Final, std::string(name.substr(0, name.size() - final_suffix.size())),
                    std::string(format)};
        }
    }
    return {};
}

Expected<StoredCopy> make_stored_copy(const fs::path& source, const fs::path& final_path) {
    std::error_code error;
    // The chosen path itself may be a link (to a file or a package); resolve
    // it once and copy what it names.
    const fs::path resolved = fs::canonical(source, error);
    if (error) return make_error(fmt::format("{}: {}", error.message(), source.string()));

    fs::create_directories(final_path.parent_path(), error);
    if (error) return make_error(fmt::format("{}: {}", error.message(), final_path.parent_path().string()));
    const fs::path store = fs::canonical(final_path.parent_path(), error);
    if (error) return make_error(fmt::format("{}: {}", error.message(), final_path.parent_path().string()));

    // A source that contains the store would copy into itself without end.
    auto [source_end, store_end] = std::mismatch(resolved.begin(), resolved.end(), store.begin(), store.end());
    if (source_end == resolved.end()) {
        return make_error(fmt::format("Cannot import a folder that contains Pelmora's own data: {}", source.string()));
    }

    struct stat info {};
    if (::stat(resolved.c_str(), &info) != 0) return file_system_error(errno, source);
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) {
        return make_error(fmt::format("Not a regular file: {}", source.string()));
    }
    const bool is_folder = S_ISDIR(info.st_mode);

    StoredCopy copy{final_path, final_path.parent_path() / partial_copy_name(final_path.filename().string()), {}};
    auto lock = start_locked_copy(copy.partial_path, is_folder);
    if (!lock) return lock.error();
    copy.lock = std::move(*lock);
    auto copied = is_folder ? copy_path(resolved, copy.partial_path)
                            : copy_file_into(resolved, copy.lock.get(), copy.partial_path);
    if (!copied) {
        discard_stored_copy(copy);
        return copied.error();
    }
    return copy;
}

Expected<void> publish_stored_copy(const StoredCopy& copy) {
    if (::rename(copy.partial_path.c_str(), copy.final_path.c_str()) != 0) {
        return file_system_error(errno, copy.final_path);
    }
    return {};
}

void discard_stored_copy(const StoredCopy& copy) {
    for (const auto& path : {copy.partial_path, copy.final_path}) {
        if (auto removed = remove_copy_tree(path); !removed) {
            std::fprintf(stderr, "Import: could not remove an unfinished copy: %s\n", removed.error().message.c_str());
        }
    }
}

}  // namespace pelmora::import
