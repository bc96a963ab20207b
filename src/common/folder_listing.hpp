// An open folder listing (opendir, fdopendir) owned by one scope.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace pelmora {

struct FolderListingCloser {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

using FolderListing = std::unique_ptr<DIR, FolderListingCloser>;

// Lists the open folder `folder_fd` through a descriptor of its own, so the
// caller's stays open. Null with errno set on failure.
inline FolderListing list_open_folder(int folder_fd) {
    const int own_fd = ::dup(folder_fd);
    if (own_fd < 0) return nullptr;
    FolderListing listing(::fdopendir(own_fd));
    if (!listing) {
        const int error_number = errno;
        ::close(own_fd);
        errno = error_number;
    }
    return listing;
}

}  // namespace pelmora
