// Descriptor-relative file access (openat with O_NOFOLLOW) under the package folder.
#include "parser/scrivener/package_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "common/lossy_utf8.hpp"

namespace pelmora::parser::scrivener {
namespace {

// Lists and reads entries of a package folder through one descriptor held open for the object's
// lifetime. Lookups below it go through open_folder_chain, which steps from folder to folder
// without following links. read_regular_file builds on that walk, then checks the entry's type,
// identity and size before it reads. Descriptors have one owner each: ScopedDescriptor closes the
// temporary ones, PackageFolder its own, and -1 marks an owner with nothing to close.
class ScopedDescriptor {
public:
    explicit ScopedDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~ScopedDescriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    ScopedDescriptor(ScopedDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    ScopedDescriptor& operator=(ScopedDescriptor&& other) noexcept {
        // The old descriptor moves into the other object, whose destructor closes it.
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

std::string system_message(const std::string& path, int error_number) {
    // A path may hold bytes that are not UTF-8, so it is converted before it enters the message.
    return fmt::format("{}: {}", to_lossy_utf8(path), std::strerror(error_number));
}

// Repeats an open that a signal interrupted. After another failure errno is still set, and callers
// build their message from it.
int open_retrying(int directory, const char* name, int flags) {
    int descriptor;
    do {
        descriptor = ::openat(directory, name, flags);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// The folder the first `count` components name, each step refusing links;
// nothing when a step is missing, is no folder, or cannot be entered.
std::optional<ScopedDescriptor> open_folder_chain(int root, const std::vector<std::string>& components,
                                                  size_t count) {
    // Starts from a duplicate, because the loop closes each folder it leaves and the root must
    // stay open for its owner. With a count of 0 the duplicate itself is the result.
    ScopedDescriptor current(::dup(root));
    if (current.get() < 0) return std::nullopt;
    for (size_t index = 0; index < count; ++index) {
        // O_NOFOLLOW checks just the last part of a path, so the walk opens one component at a
        // time. O_PATH is enough for the lookups made through these descriptors and needs no read
        // permission on the folder.
        const int next =
            open_retrying(current.get(), components[index].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return std::nullopt;
        // The assignment swaps, so the temporary closes the folder just left.
        current = ScopedDescriptor(next);
    }
    return current;
}

bool same_file(const struct stat& left, const struct stat& right) {
    // Inode numbers repeat across file systems, so the device has to match as well.
    return left.st_dev == right.st_dev && left.st_ino == right.st_ino;
}

}  // namespace

// Takes over the descriptor: the destructor will close it.
PackageFolder::PackageFolder(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}

PackageFolder::PackageFolder(PackageFolder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

PackageFolder& PackageFolder::operator=(PackageFolder&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    std::swap(path_, other.path_);
    return *this;
}

PackageFolder::~PackageFolder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

Expected<PackageFolder> PackageFolder::open(const std::string& path) {
    // The package path itself may be a link, as O_NOFOLLOW is not set here. O_RDONLY is needed
    // because list_entries reads the folder through a duplicate of this descriptor, which O_PATH
    // would not allow.
    const int descriptor = open_retrying(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return make_error(system_message(path, errno));
    return PackageFolder(descriptor, path);
}

Expected<std::vector<std::string>> PackageFolder::list_entries() const {
    // closedir also closes the descriptor it was given, so the listing gets a duplicate and ours
    // stays open.
    const int listing_descriptor = ::dup(descriptor_);
    if (listing_descriptor < 0) return make_error(system_message(path_, errno));
    DIR* listing = ::fdopendir(listing_descriptor);
    if (!listing) {
        // Saved first, since the close below may change errno.
        const int error_number = errno;
        ::close(listing_descriptor);
        return make_error(system_message(path_, error_number));
    }
    // A duplicated descriptor shares its position with ours: start from the top.
    ::rewinddir(listing);
    std::vector<std::string> names;
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart, so
        // it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) break;
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    const int error_number = errno;
    ::closedir(listing);
    // Names read before a failure are dropped rather than returned as a short list.
    if (error_number != 0) return make_error(system_message(path_, error_number));
    return names;
}

bool PackageFolder::is_directory(const std::vector<std::string>& components) const {
    // An empty component list names the package folder itself.
    return open_folder_chain(descriptor_, components, components.size()).has_value();
}

// Has three outcomes: the content, nothing when no regular file can be reached under that name, or
// an error when opening or reading fails or the limit is passed.
Expected<std::optional<std::string>> PackageFolder::read_regular_file(const std::vector<std::string>& components,
                                                                      const SizeLimit& limit) const {
    const std::optional<std::string> nothing;
    if (components.empty()) return nothing;
    const auto parent = open_folder_chain(descriptor_, components, components.size() - 1);
    if (!parent) return nothing;
    const char* name = components.back().c_str();

    // Look before opening: opening a FIFO could block and opening a device
    // could act on it, so anything but a regular file is left alone.
    struct stat before {};
    // A link is reported as a link here, not as its target, so it fails the regular-file test.
    if (::fstatat(parent->get(), name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode)) return nothing;

    // The entry may have changed since the look: O_NONBLOCK keeps the open from waiting on a FIFO,
    // and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int descriptor =
        open_retrying(parent->get(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        // The entry has vanished since the look, or a link has taken its place; both count as no
        // file.
        if (errno == ENOENT || errno == ELOOP) return nothing;
        return make_error(system_message(path_of(components), errno));
    }
    ScopedDescriptor file(descriptor);
    // The entry may have been swapped between the look and the open.
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !same_file(before, opened)) return nothing;

    // A sparse file claims its whole length without a byte on disk, so the
    // size decides before a single byte is read.
    const auto declared_size = static_cast<uint64_t>(opened.st_size);
    // A file of exactly max_bytes is still accepted. The check also bounds the reserve below.
    if (declared_size > limit.max_bytes) {
        return make_error(limit.too_large(path_of(components), declared_size), ErrorKind::TooLarge);
    }

    std::string content;
    content.reserve(static_cast<size_t>(declared_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return make_error(system_message(path_of(components), errno));
        }
        if (count == 0) break;
        content.append(buffer, static_cast<size_t>(count));
        // The file may grow while it is read, so the limit is checked again after each chunk;
        // content passes it by at most one buffer, 65536 bytes.
        if (content.size() > limit.max_bytes) {
            return make_error(limit.too_large(path_of(components), content.size()), ErrorKind::TooLarge);
        }
    }
    return std::optional<std::string>(std::move(content));
}

std::string PackageFolder::path_of(const std::vector<std::string>& components) const {
    std::string path = path_;
    for (const std::string& component : components) {
        // Avoids a doubled slash: "/p/" with "a" and "b" gives "/p/a/b".
        if (!path.empty() && path.back() != '/') path += '/';
        path += component;
    }
    return path;
}

}  // namespace pelmora::parser::scrivener
