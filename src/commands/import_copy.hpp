// The stored copy of an imported file or package, kept in the data
// directory's "manuscripts" folder. It is written under a temporary name and
// only takes its final name once the import is committed, so a failed import
// leaves nothing behind.
#pragma once

#include <filesystem>
#include <string>

#include "common/expected.hpp"

namespace pelmora::import {

struct StoredCopy {
    std::filesystem::path final_path;
    std::filesystem::path partial_path;
};

// Copies `source` (resolved once; inside it only folders and regular files are
// copied, symbolic links and special files are skipped) to a temporary name
// beside `final_path`.
Expected<StoredCopy> make_stored_copy(const std::filesystem::path& source, const std::filesystem::path& final_path);

// Gives the copy its final name.
Expected<void> publish_stored_copy(const StoredCopy& copy);

// Removes whatever of the copy exists, under either name.
void discard_stored_copy(const StoredCopy& copy);

// Removes copies left under their temporary name by an import that never
// finished (the app was closed while it ran).
void remove_unfinished_copies(const std::filesystem::path& manuscripts_dir);

// Copies `source` to `destination` as above, without following links found
// inside it. `depth` counts folder levels below the top.
Expected<void> copy_path(const std::filesystem::path& source, const std::filesystem::path& destination, int depth = 0);

}  // namespace pelmora::import
