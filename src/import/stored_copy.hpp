// The stored copy of an imported file or package, kept in the data
// directory's "manuscripts" folder. It is written under a temporary name and
// takes its final name inside the import's transaction, so a failed import
// leaves nothing behind. The import holds the copy's lock (see
// stored_copy_lock.hpp) from its creation until after the commit, so no other
// process's start-up takes it away meanwhile.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/expected.hpp"
#include "common/file_descriptor.hpp"

namespace pelmora::import {

struct StoredCopy {
    std::filesystem::path final_path;
    std::filesystem::path partial_path;
    // Holds the copy's lock; closing it lets a later start judge the copy.
    FileDescriptor lock;
};

// Copies `source` (resolved once; inside it only folders and regular files are
// copied, symbolic links and special files are skipped) to a temporary name
// beside `final_path`. Folders of the copy always keep their owner's rights.
Expected<StoredCopy> make_stored_copy(const std::filesystem::path& source, const std::filesystem::path& final_path);

// Gives the copy its final name.
Expected<void> publish_stored_copy(const StoredCopy& copy);

// Removes whatever of the copy exists, under either name. A failure is
// written to standard error; start-up clears what stays.
void discard_stored_copy(const StoredCopy& copy);

// Copies `source` to `destination` as above, without following links found
// inside it. `depth` counts folder levels below the top.
Expected<void> copy_path(const std::filesystem::path& source, const std::filesystem::path& destination, int depth = 0);

// A name in the "manuscripts" folder as the import writes them:
// "{manuscript id}.{file format}" for a finished copy, ".{that}.partial" while
// it is being written. Other entries are not the import's.
enum class CopyNameKind { Partial, Final, Other };

struct CopyName {
    CopyNameKind kind = CopyNameKind::Other;
    std::string manuscript_id;  // of a finished copy
    std::string file_format;
};

CopyName read_copy_name(std::string_view name);

}  // namespace pelmora::import
