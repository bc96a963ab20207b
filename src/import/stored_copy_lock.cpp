#include "import/stored_copy_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "common/file_system_error.hpp"

namespace pelmora::import {
namespace {

bool take_lock(int fd, int operation) {
    while (::flock(fd, operation) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

std::optional<FileDescriptor> lock_copies_folder(const std::filesystem::path& folder, FolderLockKind kind) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.is_open() || !take_lock(fd.get(), kind == FolderLockKind::Shared ? LOCK_SH : LOCK_EX)) {
        return std::nullopt;
    }
    return fd;
}

Expected<FileDescriptor> create_locked_copy(const std::filesystem::path& path, bool is_folder) {
    FileDescriptor fd;
    if (is_folder) {
        // The owner always keeps full rights on the copy's folders, so that it
        // can always be removed again.
        if (::mkdir(path.c_str(), 0700) != 0) return file_system_error(errno, path);
        fd = FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    } else {
        fd = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    }
    if (!fd.is_open()) return file_system_error(errno, path);
    // Nobody else can hold a lock on an entry made just now; a refusal means
    // the file system has no such locks, and the copy goes unlocked.
    (void)take_lock(fd.get(), LOCK_EX | LOCK_NB);
    return fd;
}

std::optional<FileDescriptor> try_lock_entry(int folder_fd, const char* name) {
    // O_NONBLOCK: a FIFO put there must not hold up the start.
    FileDescriptor fd(::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.is_open()) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) return std::nullopt;
    if (!take_lock(fd.get(), LOCK_EX | LOCK_NB)) return std::nullopt;
    return fd;
}

}  // namespace pelmora::import
