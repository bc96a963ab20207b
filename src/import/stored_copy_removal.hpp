// Removing stored copies (a .docx file or a copied .scriv package folder) from
// the application's "manuscripts" folder: for a deleted manuscript, a failed
// import, and the copies that start-up finds without an owner.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/expected.hpp"

namespace pelmora::import {

// The entry to remove for `stored_path`, or absent when it must be left
// alone: a relative path, a path that resolves (following "..", and symbolic
// links in its folders) to anything but an entry inside `manuscripts_dir`,
// or a final entry that is itself a symbolic link. The result names the
// entry by its resolved folder, so removing it never leaves the folder.
// A path that the import wrote for this folder while its name was not valid
// UTF-8 (stored with U+FFFD in place of those bytes) names the entry too.
std::optional<std::filesystem::path> stored_copy_inside(const std::filesystem::path& manuscripts_dir,
                                                        const std::string& stored_path);

// Removes `path` and, when it is a folder, everything under it. Links are
// removed, never followed. A folder that keeps its owner out (a package copied
// from a read-only medium by an earlier version) is opened up first. Whatever
// is already gone counts as removed. Fails with the text of the first call
// that failed; what it could not remove stays.
Expected<void> remove_copy_tree(const std::filesystem::path& path);

// Removes the stored copy when stored_copy_inside allows it. A missing copy,
// or a path that is not ours to remove, is no failure.
Expected<void> remove_stored_copy(const std::filesystem::path& manuscripts_dir, const std::string& stored_path);

}  // namespace pelmora::import
