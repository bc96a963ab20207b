/*
 * Turns a request path into the bytes and content type of a compiled-in file. serve_interface_file
 * tries its candidate paths in order, looks each up in the sorted table and decompresses the first
 * match that can be used. The table is only read and nothing is cached, so each request
 * decompresses its file again.
 */
#include "platform/interface_files.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <utility>

#include "common/ascii_case.hpp"
#include "common/percent_encoding.hpp"

namespace pelmora::platform {
namespace {

// lower_bound gives the first entry not less than `path`, which may be the end or another file,
// hence the final comparison. It relies on the table being in string_view order; otherwise files
// that exist could be missed.
const InterfaceFile* find_file(const InterfaceFileTable& table, std::string_view path) {
    const InterfaceFile* end = table.files + table.count;
    const InterfaceFile* found = std::lower_bound(
        table.files, end, path, [](const InterfaceFile& file, std::string_view key) { return file.path < key; });
    return (found != end && found->path == path) ? found : nullptr;
}

std::string with_leading_slash(std::string path) {
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return path;
}

}  // namespace

std::optional<std::string> decompress_brotli(const unsigned char* compressed, std::size_t size) {
    BrotliDecoderState* decoder = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (!decoder) return std::nullopt;
    std::string output;
    std::array<unsigned char, 64 * 1024> chunk;
    const uint8_t* next_in = compressed;
    size_t available_in = size;
    // Starting from this value makes the loop run at least once. Each turn reuses the whole chunk
    // and appends only the part filled, so 150,000 bytes can arrive as 65,536, 65,536 and 18,928.
    // All input is given at the start, so a stream cut short asks for more input, which ends the
    // loop and counts as failure.
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        uint8_t* next_out = chunk.data();
        size_t available_out = chunk.size();
        result = BrotliDecoderDecompressStream(decoder, &available_in, &next_in, &available_out, &next_out, nullptr);
        output.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
    }
    BrotliDecoderDestroyInstance(decoder);
    if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
    return output;
}

std::string content_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kTypes = {{
        {".html", "text/html"},
        {".htm", "text/html"},
        {".js", "text/javascript"},
        {".mjs", "text/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".ico", "image/vnd.microsoft.icon"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".txt", "text/plain"},
        {".wasm", "application/wasm"},
        {".pdf", "application/pdf"},
    }};
    // Only the last path segment is searched, so the dot in "/v1.2/readme" is no extension;
    // "app.js.map" counts as ".map".
    auto slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return "application/octet-stream";
    const std::string extension = to_ascii_lower(name.substr(dot));
    for (const auto& [known, type] : kTypes) {
        if (extension == known) return std::string(type);
    }
    return "application/octet-stream";
}

std::optional<ServedFile> serve_interface_file(const InterfaceFileTable& table, std::string_view request_path) {
    std::string path = decode_path(request_path);
    if (!path.empty() && path.back() == '/') path.pop_back();
    if (path.empty()) path = "index.html";
    // "/about/" gives "/about", "/about.html", "/about/index.html" and "/index.html". The type
    // follows the candidate found, so a missing "/x.png" is answered with the start page as
    // text/html.
    const std::array<std::string, 4> candidates = {with_leading_slash(path), with_leading_slash(path + ".html"),
                                                   with_leading_slash(path + "/index.html"), "/index.html"};
    for (const auto& candidate : candidates) {
        const InterfaceFile* file = find_file(table, candidate);
        if (!file) continue;
        auto bytes = decompress_brotli(file->compressed, file->compressed_size);
        if (!bytes) continue;
        return ServedFile{candidate, content_type_for(candidate), std::move(*bytes)};
    }
    return std::nullopt;
}

}  // namespace pelmora::platform
