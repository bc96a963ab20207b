#include "common/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

namespace pelmora {
namespace {

// Close-on-exec: a program the app starts (the browser) must not inherit
// the lock and hold it after the app has ended.
constexpr int kOpenFlags = O_RDWR | O_CLOEXEC;

}  // namespace

Expected<std::optional<FileLock>> FileLock::try_acquire(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), kOpenFlags | O_CREAT, 0600));
    if (!fd.is_open()) return make_error(std::string(std::strerror(errno)) + ": " + path.string());
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return std::optional<FileLock>();
        return make_error(std::string(std::strerror(errno)) + ": " + path.string());
    }
    return std::optional<FileLock>(FileLock(path, std::move(fd)));
}

bool is_file_locked(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), kOpenFlags));
    if (!fd.is_open()) return false;
    // Each open file has a lock of its own, so this test meets a holder in
    // this very process too.
    return ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace pelmora
