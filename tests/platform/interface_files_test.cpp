// Serving the compiled-in interface files: the lookup order, the exact
// bytes, and the content types.
#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/interface_files.hpp"

namespace pelmora::platform {
namespace {

// Serves requests from two tables. The one compiled into the program is compared with the folder
// PELMORA_INTERFACE_FILES_DIR, byte for byte and by number of files. The other is built by hand
// from Brotli-compressed texts, so that the order of lookup, a damaged entry and a table without a
// start page can be checked apart from the real files. Both go through serve_interface_file, which
// gives back the path it settled on as well as the bytes.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// `size` goes in as the room available and comes back as the compressed length, to which the
// buffer is then cut. Without the cut, unused bytes would count as part of the entry.
std::vector<unsigned char> compress(const std::string& text) {
    std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 64);
    size_t size = out.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                          reinterpret_cast<const uint8_t*>(text.data()), &size, out.data());
    out.resize(size);
    return out;
}

TEST(InterfaceFiles, CompiledTableServesTheStartPageForRootAndUnknownPaths) {
    const std::filesystem::path folder = PELMORA_INTERFACE_FILES_DIR;
    const std::string start_page = read_bytes(folder / "index.html");
    // The content type follows the file served and not the request: "/no/such/script.js" gets the
    // start page as text/html.
    for (const char* request : {"/", "", "/index.html", "/index", "/no/such/script.js", "/assets/"}) {
        SCOPED_TRACE(request);
        auto served = serve_interface_file(compiled_interface_files(), request);
        ASSERT_TRUE(served);
        EXPECT_EQ(served->bytes, start_page);
        EXPECT_EQ(served->content_type, "text/html");
    }
}

TEST(InterfaceFiles, CompiledTableServesEveryFileByteForByte) {
    const std::filesystem::path folder = PELMORA_INTERFACE_FILES_DIR;
    std::size_t file_count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        ++file_count;
        // Keys in the table begin with "/" and use forward slashes, so the relative path is
        // brought into that form.
        std::string key = "/" + std::filesystem::relative(entry.path(), folder).generic_string();
        SCOPED_TRACE(key);
        auto served = serve_interface_file(compiled_interface_files(), key);
        ASSERT_TRUE(served);
        EXPECT_EQ(served->path, key);
        EXPECT_EQ(served->bytes, read_bytes(entry.path()));
    }
    // The loop finds files that the table lacks; the equal count also rules out entries with no
    // file behind them.
    EXPECT_EQ(compiled_interface_files().count, file_count);
}

TEST(InterfaceFiles, LookupOrderAndDamagedFiles) {
    const auto index = compress("start");
    const auto about = compress("about page");
    const auto guide = compress("guide index");
    const unsigned char damaged[] = {1, 2, 3, 4, 5};
    // The entries hold only pointers and lengths, so the compressed vectors above must outlive the
    // table.
    const InterfaceFile files[] = {
        {"/about.html", about.data(), about.size()},
        {"/broken.js", damaged, sizeof(damaged)},
        {"/guide/index.html", guide.data(), guide.size()},
        {"/index.html", index.data(), index.size()},
        {"/with space.html", about.data(), about.size()},
    };
    const InterfaceFileTable table{files, std::size(files)};
    struct Case {
        const char* request;
        const char* served_path;
    };
    const Case cases[] = {
        {"/about", "/about.html"},                // the path with ".html"
        {"/guide", "/guide/index.html"},          // the path with "/index.html"
        {"/guide/", "/guide/index.html"},         // one trailing "/" dropped first
        {"/broken.js", "/index.html"},            // bytes that do not decompress count as missing
        {"/with%20space", "/with space.html"},    // percent-decoded
        {"/nothing/here", "/index.html"},         // unknown: the start page
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.request);
        auto served = serve_interface_file(table, row.request);
        ASSERT_TRUE(served);
        EXPECT_EQ(served->path, row.served_path);
    }
    // Only the first two entries, "/about.html" and "/broken.js", are in this table. An unknown
    // path then has no start page to fall back on and the result is empty.
    const InterfaceFileTable without_start_page{files, 2};
    EXPECT_FALSE(serve_interface_file(without_start_page, "/missing"));
}

TEST(InterfaceFiles, ContentTypes) {
    // "/icon.SVG" shows that the case of an ending does not matter, and "/assets.v2/noext" that a
    // dot in a folder's name is not taken for one. An ending without a type of its own, like
    // ".bin", gives application/octet-stream.
    const std::pair<const char*, const char*> types[] = {
        {"/index.html", "text/html"},     {"/assets/index-1.js", "text/javascript"},
        {"/assets/index.css", "text/css"}, {"/assets/Charter-Regular.ttf", "font/ttf"},
        {"/icon.SVG", "image/svg+xml"},    {"/assets/data.bin", "application/octet-stream"},
        {"/assets.v2/noext", "application/octet-stream"},
    };
    for (const auto& [path, type] : types) EXPECT_EQ(content_type_for(path), type) << path;
}

}  // namespace
}  // namespace pelmora::platform
