// Reading one member of a ZIP archive whole, with the compression methods a
// Word package may use and the limits that keep a bomb from exhausting memory.
#pragma once

#include <string>

#include "common/expected.hpp"

namespace pelmora::parser::docx {

// The member's bytes, decoded and checked against its size and CRC. Methods:
// stored, Deflate, Deflate64, bzip2, LZMA, XZ and Zstandard. Fails with the
// file system's or libzip's message when the file or archive cannot be
// opened, with "<name> not found: <why>" when the member is missing,
// encrypted or of another method, and with a plain description when it is
// too large or its data is damaged.
Expected<std::string> read_zip_member(const std::string& archive_path, const std::string& member_name);

}  // namespace pelmora::parser::docx
