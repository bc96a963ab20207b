// Where a native file dialog starts, from the page's "defaultPath".
#pragma once

#include <optional>
#include <string>

namespace pelmora::platform {

struct DialogStart {
    std::optional<std::string> folder;  // the folder the dialog opens in
    std::string name;                   // the file name a save dialog proposes
};

// An absolute path names a folder and a file in it. Anything else is a file
// name only, such as a manuscript title with the report's type: GTK would
// read each "/" in it as a folder, so each becomes "-" ("Either/Or – Deep
// Analysis.pdf" proposes "Either-Or – Deep Analysis.pdf"). A path to an
// existing folder is the caller's to tell apart, as it needs the file system.
DialogStart dialog_start(const std::string& default_path);

// The folder a save dialog opens in when the page names none: the writer's
// Documents folder (XDG_DOCUMENTS_DIR of user-dirs.dirs) when it is a folder,
// else the home folder; never the working folder, which may be anything.
std::string proposed_save_folder();

}  // namespace pelmora::platform
