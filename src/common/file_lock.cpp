#include "common/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelmora {
namespace {

// Close-on-exec: a program the app starts (the browser) must not inherit
// the lock and hold it after the app has ended.
constexpr int kOpenFlags = O_RDWR | O_CLOEXEC;

Error system_error(const std::filesystem::path& path) {
    return make_error(std::string(std::strerror(errno)) + ": " + path.string());
}

// Whether `fd` is still the file named `path`: one who held the lock may
// have removed the file between our open and our lock.
bool still_named(int fd, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

constexpr int kAcquireAttempts = 3;

}  // namespace

Expected<std::optional<FileLock>> FileLock::try_acquire(const std::filesystem::path& path) {
    for (int attempt = 1;; ++attempt) {
        FileDescriptor fd(::open(path.c_str(), kOpenFlags | O_CREAT, 0600));
        if (!fd.is_open()) return system_error(path);
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return std::optional<FileLock>();
            return system_error(path);
        }
        if (still_named(fd.get(), path)) return std::optional<FileLock>(FileLock(path, std::move(fd)));
        if (attempt == kAcquireAttempts) return make_error("the lock file was removed as it was taken: " + path.string());
    }
}

Expected<std::optional<FileLock>> FileLock::try_acquire_folder(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.is_open()) return system_error(path);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return std::optional<FileLock>();
        return system_error(path);
    }
    return std::optional<FileLock>(FileLock(path, std::move(fd)));
}

bool remove_if_unlocked(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), kOpenFlags | O_NOFOLLOW));
    if (!fd.is_open() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
    // Removed while locked: a taker that opened it meanwhile finds its lock
    // on a file no longer named, and opens the name again.
    return still_named(fd.get(), path) && ::unlink(path.c_str()) == 0;
}

bool is_file_locked(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), kOpenFlags));
    if (!fd.is_open()) return false;
    // Each open file has a lock of its own, so this test meets a holder in
    // this very process too.
    return ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace pelmora
