// Locks that tell the processes sharing a data directory (the app,
// pelmora-invoke) which stored copies are still owned by a running import.
//
// An import holds an exclusive lock on its copy from the moment the copy
// exists until its rows are committed or it gives up, under the temporary
// name and the final one alike (the lock belongs to the open file, which a
// rename does not change). The kernel drops the lock when the process ends,
// however it ends, so a copy that nobody holds belongs to no running import.
//
// Creating a copy and locking it are two steps. The "manuscripts" folder's
// own lock closes that gap: an import creates and locks its copy under a
// shared lock on the folder, and the start-up scan runs under an exclusive
// one, so it never meets a copy that exists but is not locked yet.
//
// Where the file system refuses these locks (some network file systems),
// imports go on unlocked and start-up removes nothing: it cannot tell.
#pragma once

#include <filesystem>
#include <optional>

#include "common/expected.hpp"
#include "common/file_descriptor.hpp"

namespace pelmora::import {

enum class FolderLockKind { Shared, Exclusive };

// Waits for the lock on the folder. Absent when the folder cannot be opened
// or the file system refuses the lock.
std::optional<FileDescriptor> lock_copies_folder(const std::filesystem::path& folder, FolderLockKind kind);

// Creates the top of a new copy (a folder, or an empty file open for writing)
// and locks it where the file system allows. Call it holding the folder's
// shared lock; the result keeps the copy's lock until it is closed. Fails
// with the system's text when the copy cannot be created.
Expected<FileDescriptor> create_locked_copy(const std::filesystem::path& path, bool is_folder);

// Locks the entry `name` of the open folder `folder_fd` without waiting.
// Absent when another process holds it, when the lock is refused, or when the
// entry is neither a folder nor a regular file or cannot be opened: then it
// is not ours to judge.
std::optional<FileDescriptor> try_lock_entry(int folder_fd, const char* name);

}  // namespace pelmora::import
