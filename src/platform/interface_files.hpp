// The interface files compiled into the app, Brotli-compressed, and how a
// request path of the interface scheme finds one of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora::platform {

struct InterfaceFile {
    std::string_view path;  // inside the built interface folder, starting with "/"
    const unsigned char* compressed;
    std::size_t compressed_size;
};

// Files sorted by path, so a lookup is a binary search.
struct InterfaceFileTable {
    const InterfaceFile* files;
    std::size_t count;
};

// The table the build generated from the interface's output folder.
InterfaceFileTable compiled_interface_files();

struct ServedFile {
    std::string path;
    std::string content_type;
    std::string bytes;
};

// Answers a request path: percent-decodes it, drops one trailing "/", then
// tries the path, the path with ".html", the path with "/index.html" and
// finally "index.html". A file whose bytes do not decompress counts as
// missing. Empty only when not even the start page is there.
std::optional<ServedFile> serve_interface_file(const InterfaceFileTable& table, std::string_view request_path);

// The content type a file's extension implies.
std::string content_type_for(std::string_view path);

std::optional<std::string> decompress_brotli(const unsigned char* compressed, std::size_t size);

}  // namespace pelmora::platform
