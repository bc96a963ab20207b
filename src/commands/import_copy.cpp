/*
 * Builds the stored copy of a chosen file or folder in two steps, so that a copy still being
 * written does not stand under its final name. make_stored_copy resolves the source, refuses one
 * that contains the store, clears a leftover and lets copy_path walk the tree into a partial path;
 * publish_stored_copy then renames that to the final one. When a later step of the import fails,
 * the caller runs discard_stored_copy, which handles either name.
 */
#include "commands/import_copy.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace pelmora::import {
namespace {

namespace fs = std::filesystem;

// Deeper than any real project package; guards against pathological trees.
constexpr int kMaxDepth = 64;

// A copy in progress is named ".<final name>.partial".
const std::string kPartialPrefix = ".";
// remove_unfinished_copies finds leftovers by this prefix and suffix; after a change to either,
// copies left under the old pattern stay unrecognised.
const std::string kPartialSuffix = ".partial";

Error system_error(int code, const fs::path& path) {
    return make_error(fmt::format("{}: {}", std::strerror(code), path.string()));
}

// Owns one descriptor and closes it on every return path. Copying is barred, since two owners
// would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

Expected<void> copy_regular_file(const fs::path& source, const fs::path& destination) {
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO swapped in after the check
    // is refused or cannot block the import.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) return system_error(errno, source);
    struct stat info {};
    if (::fstat(in.get(), &info) != 0) return system_error(errno, source);
    // Checked on the open descriptor, so the answer concerns the very file that is read.
    if (!S_ISREG(info.st_mode)) return make_error(fmt::format("Not a regular file: {}", source.string()));

    // O_EXCL refuses a destination that already exists. Only the owner has access until the
    // source's permissions are set at the end.
    FileDescriptor out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0) return system_error(errno, destination);
    std::array<char, 1 << 16> buffer{};
    while (true) {
        ssize_t read_bytes = ::read(in.get(), buffer.data(), buffer.size());
        if (read_bytes < 0) {
            if (errno == EINTR) continue;
            return system_error(errno, source);
        }
        if (read_bytes == 0) break;
        ssize_t written_total = 0;
        // write may take fewer bytes than offered; the rest is offered again from where it
        // stopped.
        while (written_total < read_bytes) {
            ssize_t written = ::write(out.get(), buffer.data() + written_total,
                                      static_cast<size_t>(read_bytes - written_total));
            if (written < 0) {
                if (errno == EINTR) continue;
                return system_error(errno, destination);
            }
            written_total += written;
        }
    }
    if (::fchmod(out.get(), info.st_mode & 0777) != 0) return system_error(errno, destination);
    // Closed by hand because close can report a late write error, which the destructor would drop.
    if (::close(out.release()) != 0) return system_error(errno, destination);
    return {};
}

}  // namespace

// A folder is copied by calling this again for each entry. The top has depth 0, so an entry at
// depth 64 is still copied, while one at 65 fails the whole copy.
Expected<void> copy_path(const fs::path& source, const fs::path& destination, int depth) {
    if (depth > kMaxDepth) {
        return make_error(fmt::format("The package is nested more than {} folders deep: {}", kMaxDepth,
                                      source.string()));
    }
    struct stat info {};
    // lstat describes a link itself, not its target, which is what lets links be skipped below.
    if (::lstat(source.c_str(), &info) != 0) return system_error(errno, source);

    if (S_ISDIR(info.st_mode)) {
        if (::mkdir(destination.c_str(), 0700) != 0 && errno != EEXIST) return system_error(errno, destination);
        std::unique_ptr<DIR, decltype(&::closedir)> folder(::opendir(source.c_str()), ::closedir);
        if (!folder) return system_error(errno, source);
        while (dirent* entry = ::readdir(folder.get())) {
            std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            auto copied = copy_path(source / entry->d_name, destination / entry->d_name, depth + 1);
            if (!copied) return copied;
        }
        // Set last: a folder that is read-only in the source, say 0555, would refuse its own
        // entries if it had that mode from the start.
        if (::chmod(destination.c_str(), info.st_mode & 0777) != 0) return system_error(errno, destination);
        return {};
    }
    if (S_ISREG(info.st_mode)) return copy_regular_file(source, destination);

    // Links could lead out of the package or back into it, and FIFOs or
    // devices are no part of a manuscript: leave them out of the copy.
    std::fprintf(stderr, "Import: skipped %s (%s)\n", source.c_str(),
                 S_ISLNK(info.st_mode) ? "symbolic link" : "not a regular file or folder");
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
    // Whole path components are compared: /work/a contains the store /work/a/data/manuscripts and
    // is refused, while /work/ab differs at its last component and passes. The store itself as
    // source is refused too.
    if (source_end == resolved.end()) {
        return make_error(fmt::format("Cannot import a folder that contains Pelmora's own data: {}", source.string()));
    }

    // The partial path lies in the same folder as the final one, so the later rename stays within
    // one folder.
    StoredCopy copy{final_path, final_path.parent_path() / (kPartialPrefix + final_path.filename().string() + kPartialSuffix)};
    // Both members name the partial path here, so this clears a leftover without touching the
    // final path.
    discard_stored_copy(StoredCopy{copy.partial_path, copy.partial_path});
    auto copied = copy_path(resolved, copy.partial_path);
    if (!copied) {
        discard_stored_copy(copy);
        return copied.error();
    }
    return copy;
}

Expected<void> publish_stored_copy(const StoredCopy& copy) {
    if (::rename(copy.partial_path.c_str(), copy.final_path.c_str()) != 0) return system_error(errno, copy.final_path);
    return {};
}

void remove_unfinished_copies(const fs::path& manuscripts_dir) {
    std::error_code error;
    for (fs::directory_iterator entry(manuscripts_dir, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The length test asks for at least one character between prefix and suffix; ".partial"
        // alone does not count.
        if (name.size() > kPartialPrefix.size() + kPartialSuffix.size() && name.rfind(kPartialPrefix, 0) == 0 &&
            name.compare(name.size() - kPartialSuffix.size(), kPartialSuffix.size(), kPartialSuffix) == 0) {
            std::error_code ignored;
            fs::remove_all(entry->path(), ignored);
        }
    }
}

// Removing a path that does not exist is no error, so this works before and after publishing.
// Failures are ignored, leaving the caller to report the error that led here.
void discard_stored_copy(const StoredCopy& copy) {
    std::error_code ignored;
    fs::remove_all(copy.partial_path, ignored);
    fs::remove_all(copy.final_path, ignored);
}

}  // namespace pelmora::import
