// The title a manuscript gets from its file or package name.
#pragma once

#include <string>

namespace pelmora::parser {

// The last path component without its extension ("a.b.docx" gives "a.b");
// trailing slashes are passed over ("Novel.scriv/" gives "Novel").
// "Untitled" when the path has no file name, names "." or "..", or the
// name is not UTF-8.
std::string title_from_path(const std::string& path);

}  // namespace pelmora::parser
