#include "import/stored_copy_removal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "common/file_descriptor.hpp"
#include "common/file_system_error.hpp"
#include "common/folder_listing.hpp"
#include "common/lossy_utf8.hpp"

namespace pelmora::import {
namespace {

namespace fs = std::filesystem;

// True when `candidate` is `folder` itself or lies below it; both must be
// canonical paths.
bool is_within(const fs::path& candidate, const fs::path& folder) {
    auto candidate_part = candidate.begin();
    for (auto folder_part = folder.begin(); folder_part != folder.end(); ++folder_part, ++candidate_part) {
        if (candidate_part == candidate.end() || *candidate_part != *folder_part) return false;
    }
    return true;
}

// Another remover (a second process clearing the same copy) may have been
// faster; what is gone is removed.
Expected<void> unless_gone(int error_number, const fs::path& path) {
    if (error_number == ENOENT) return {};
    return file_system_error(error_number, path);
}

// The names in an open folder, read before anything in it is removed.
Expected<std::vector<std::string>> entry_names(int folder_fd, const fs::path& shown) {
    FolderListing folder = list_open_folder(folder_fd);
    if (!folder) return file_system_error(errno, shown);
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    if (errno != 0) return file_system_error(errno, shown);
    return names;
}

// Removes `name` in the folder `parent_fd`; `shown` is its path for messages.
Expected<void> remove_entry(int parent_fd, const std::string& name, const fs::path& shown) {
    struct stat info {};
    if (::fstatat(parent_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return unless_gone(errno, shown);
    if (!S_ISDIR(info.st_mode)) {
        if (::unlinkat(parent_fd, name.c_str(), 0) != 0) return unless_gone(errno, shown);
        return {};
    }
    // Emptying a folder needs the right to list it, enter it and change it.
    if ((info.st_mode & S_IRWXU) != S_IRWXU &&
        ::fchmodat(parent_fd, name.c_str(), (info.st_mode & 07777) | S_IRWXU, 0) != 0) {
        return unless_gone(errno, shown);
    }
    FileDescriptor folder(::openat(parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.is_open()) return unless_gone(errno, shown);
    auto names = entry_names(folder.get(), shown);
    if (!names) return names.error();
    for (const auto& child : *names) {
        if (auto removed = remove_entry(folder.get(), child, shown / child); !removed) return removed;
    }
    if (::unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR) != 0) return unless_gone(errno, shown);
    return {};
}

}  // namespace

std::optional<fs::path> stored_copy_inside(const fs::path& manuscripts_dir, const std::string& stored_path) {
    fs::path path(stored_path);
    if (!path.is_absolute()) return std::nullopt;
    // A package folder may be named with a trailing slash.
    if (path.filename().empty()) path = path.parent_path();
    // A last component of "." or ".." would make the entry the folder itself
    // or one of its parents.
    const auto name = path.filename();
    if (name.empty() || name == "." || name == "..") return std::nullopt;

    // The import stores a copy's path as UTF-8 text; in a data directory whose
    // path is not UTF-8 that text no longer names the folder on disk, but it
    // is still exactly what the import wrote for an entry of this folder.
    fs::path parent = path.parent_path();
    if (to_lossy_utf8((manuscripts_dir / name).native()) == path.native()) parent = manuscripts_dir;

    std::error_code error;
    const auto root = fs::canonical(manuscripts_dir, error);
    if (error) return std::nullopt;
    // Resolving the parent follows every "..", and every symbolic link on the
    // way, so a path that only looks as if it were inside the folder fails
    // the test below.
    const auto resolved_parent = fs::canonical(parent, error);
    if (error || !is_within(resolved_parent, root)) return std::nullopt;

    auto entry = resolved_parent / name;
    // The import copies real files and folders; a link at that place is not
    // ours to follow, wherever it points.
    const auto status = fs::symlink_status(entry, error);
    if (error || status.type() == fs::file_type::symlink) return std::nullopt;
    return entry;
}

Expected<void> remove_copy_tree(const fs::path& path) { return remove_entry(AT_FDCWD, path.native(), path); }

Expected<void> remove_stored_copy(const fs::path& manuscripts_dir, const std::string& stored_path) {
    auto entry = stored_copy_inside(manuscripts_dir, stored_path);
    if (!entry) return {};
    return remove_copy_tree(*entry);
}

}  // namespace pelmora::import
