// Removing the stored copy of a deleted manuscript (a .docx file or a copied
// .scriv package folder) from the application's "manuscripts" folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pelmora {

// The entry to remove for `stored_path`, or absent when it must be left
// alone: a relative path, a path that resolves (following "..", and symbolic
// links in its folders) to anything but an entry inside `manuscripts_dir`,
// or a final entry that is itself a symbolic link. The result names the
// entry by its resolved folder, so removing it never leaves the folder.
std::optional<std::filesystem::path> stored_copy_inside(const std::filesystem::path& manuscripts_dir,
                                                        const std::string& stored_path);

// Removes the stored copy when stored_copy_inside allows it: a folder with
// everything under it, or a file. A missing copy and every failure of the
// file system are ignored; the manuscript's rows are already gone.
void remove_stored_copy(const std::filesystem::path& manuscripts_dir, const std::string& stored_path);

}  // namespace pelmora
