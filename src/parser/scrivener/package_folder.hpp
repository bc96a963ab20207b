// Reading inside a package folder without ever leaving it. Every path is
// walked one component at a time from the package's own descriptor, no
// symbolic link is followed (so none can lead out, and none can loop), and
// only regular files are opened (so a FIFO or a device can never block or
// act on the reader).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"

namespace pelmora::parser::scrivener {

// The most one read may take. A file past it is not read: the read fails
// with the text `too_large` gives for the file's path and size in bytes.
struct SizeLimit {
    uint64_t max_bytes = 0;
    std::function<std::string(const std::string& path, uint64_t size)> too_large;
};

class PackageFolder {
public:
    // Opens the folder at `path` (which may itself be reached through a
    // link: the writer chose it); fails with the file system's message.
    static Expected<PackageFolder> open(const std::string& path);

    PackageFolder(PackageFolder&& other) noexcept;
    PackageFolder& operator=(PackageFolder&& other) noexcept;
    PackageFolder(const PackageFolder&) = delete;
    PackageFolder& operator=(const PackageFolder&) = delete;
    ~PackageFolder();

    // The names of the folder's entries in the order the file system lists them.
    Expected<std::vector<std::string>> list_entries() const;

    // Whether the components name a folder inside the package, reached
    // without following a link.
    bool is_directory(const std::vector<std::string>& components) const;

    // The bytes of the regular file the components name. Nothing when there
    // is no such file: missing, or a link, FIFO, device or folder in its
    // place. An error (the file system's message) when the file is there
    // but cannot be read, and the limit's text when its size passes the
    // limit (checked before reading, and again while reading, for a file
    // that grows meanwhile).
    Expected<std::optional<std::string>> read_regular_file(const std::vector<std::string>& components,
                                                           const SizeLimit& limit) const;

    // The full path of the components, for messages.
    std::string path_of(const std::vector<std::string>& components) const;

private:
    PackageFolder(int descriptor, std::string path);

    int descriptor_ = -1;
    std::string path_;
};

}  // namespace pelmora::parser::scrivener
