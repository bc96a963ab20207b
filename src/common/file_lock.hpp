// An advisory lock on a file (flock), held for as long as its owner lives
// and let go by the system when the process ends in any way, a kill
// included: the mark of a live holder that other processes can test.
#pragma once

#include <filesystem>
#include <optional>

#include "common/expected.hpp"
#include "common/file_descriptor.hpp"

namespace pelmora {

class FileLock {
public:
    // The exclusive lock on `path` (created when missing), or none when
    // another holder has it, in this process or another. Fails with the
    // system's text when the file cannot be opened.
    static Expected<std::optional<FileLock>> try_acquire(const std::filesystem::path& path);
    // The same on the folder `path` itself, which nothing inside it can
    // stand in for or take away.
    static Expected<std::optional<FileLock>> try_acquire_folder(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return path_; }

private:
    FileLock(std::filesystem::path path, FileDescriptor fd) : path_(std::move(path)), fd_(std::move(fd)) {}
    std::filesystem::path path_;
    FileDescriptor fd_;
};

// Whether someone holds the lock on `path`; a missing file has no holder.
bool is_file_locked(const std::filesystem::path& path);

// Removes the lock file `path` when nobody holds its lock (its holder
// ended without removing it); whether it did.
bool remove_if_unlocked(const std::filesystem::path& path);

}  // namespace pelmora
