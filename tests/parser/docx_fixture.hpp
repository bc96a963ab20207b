// Building small Word packages inside the tests: WordprocessingML paragraphs,
// and ZIP archives whose main part uses any of the compression methods a
// .docx may carry. Header-only so the fuzz target can share it.
#pragma once

#include <bzlib.h>
#include <lzma.h>
#include <zip.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/xml_escape.hpp"

namespace pelmora::testing::docx_fixture {

inline constexpr const char* kMainPart = "word/document.xml";

// One run holding `text` exactly (spaces kept).
inline std::string run(std::string_view text) {
    return "<w:r><w:t xml:space=\"preserve\">" + escape_xml(text) + "</w:t></w:r>";
}

struct ParagraphSpec {
    std::string text;
    std::string style;  // empty: no style reference
    bool page_break = false;             // a page break before the text
    bool page_break_after_text = false;  // a page break after it, as LibreOffice writes
};

inline std::string paragraph(const ParagraphSpec& spec) {
    std::string xml = "<w:p>";
    if (!spec.style.empty()) xml += "<w:pPr><w:pStyle w:val=\"" + escape_xml(spec.style) + "\"/></w:pPr>";
    if (spec.page_break) xml += "<w:r><w:br w:type=\"page\"/></w:r>";
    if (!spec.text.empty()) xml += run(spec.text);
    if (spec.page_break_after_text) xml += "<w:r><w:br w:type=\"page\"/></w:r>";
    return xml + "</w:p>";
}

// A main part around body XML, with the namespace declarations Word writes.
inline std::string document(std::string_view body_xml) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>") +
           std::string(body_xml) + "<w:sectPr/></w:body></w:document>";
}

inline std::string document_of(const std::vector<ParagraphSpec>& paragraphs) {
    std::string body;
    for (const auto& spec : paragraphs) body += paragraph(spec);
    return document(body);
}

// ---- ZIP archives written byte by byte, for methods libzip cannot write ----

struct RawMember {
    std::string name;
    std::string data;  // as stored: already compressed with `method`
    uint16_t method = 0;
    uint16_t flags = 0;  // bit 0: encrypted; bit 1 (LZMA): end marker present
    uint32_t crc = 0;
    uint64_t uncompressed_size = 0;
};

inline uint32_t crc_of(std::string_view bytes) {
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

inline void put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
inline void put32(std::string& out, uint64_t value) {
    put16(out, static_cast<uint32_t>(value & 0xFFFF));
    put16(out, static_cast<uint32_t>((value >> 16) & 0xFFFF));
}

inline std::string zip_bytes(const std::vector<RawMember>& members) {
    std::string out, central;
    for (const auto& member : members) {
        const uint64_t offset = out.size();
        auto fields = [&](std::string& to) {
            put16(to, member.flags);
            put16(to, member.method);
            put16(to, 0);       // time
            put16(to, 0x21);    // date: 1980-01-01
            put32(to, member.crc);
            put32(to, member.data.size());
            put32(to, member.uncompressed_size);
            put16(to, static_cast<uint32_t>(member.name.size()));
            put16(to, 0);  // extra field length
        };
        put32(out, 0x04034b50);
        put16(out, 63);
        fields(out);
        out += member.name;
        out += member.data;

        put32(central, 0x02014b50);
        put16(central, 63);
        put16(central, 63);
        fields(central);
        put16(central, 0);  // comment length
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        put32(central, offset);
        central += member.name;
    }
    const uint64_t central_offset = out.size();
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(members.size()));
    put16(out, static_cast<uint32_t>(members.size()));
    put32(out, central.size());
    put32(out, central_offset);
    put16(out, 0);
    return out;
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// ---- The compressors, one per ZIP method ----

inline std::string deflate_raw(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string bzip2(std::string_view data) {
    std::string out(data.size() + data.size() / 100 + 600, '\0');
    auto length = static_cast<unsigned int>(out.size());
    BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(data.data()), static_cast<unsigned int>(data.size()), 9, 0, 0);
    out.resize(length);
    return out;
}

// ZIP's LZMA layout: encoder version, properties length (5), the properties,
// then LZMA data ending with an end marker (so flag bit 1 must be set).
inline std::string zip_lzma(std::string_view data) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK) throw std::runtime_error("lzma encoder");
    std::string alone(data.size() + data.size() / 2 + 1024, '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(data.data());
    stream.avail_in = data.size();
    stream.next_out = reinterpret_cast<uint8_t*>(alone.data());
    stream.avail_out = alone.size();
    while (lzma_code(&stream, LZMA_FINISH) == LZMA_OK) {}
    alone.resize(stream.total_out);
    lzma_end(&stream);
    // .lzma: 5 property bytes, 8 size bytes, data.
    return std::string("\x10\x02\x05\x00", 4) + alone.substr(0, 5) + alone.substr(13);
}

inline std::string xz(std::string_view data) {
    std::string out(lzma_stream_buffer_bound(data.size()), '\0');
    size_t written = 0;
    lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                            reinterpret_cast<uint8_t*>(out.data()), &written, out.size());
    out.resize(written);
    return out;
}

inline std::string zstd(std::string_view data) {
    std::string out(ZSTD_compressBound(data.size()), '\0');
    out.resize(ZSTD_compress(out.data(), out.size(), data.data(), data.size(), 3));
    return out;
}

// A member holding `data` compressed with `method` (0, 8, 12, 14, 93 or 95).
inline RawMember member(std::string name, std::string_view data, uint16_t method) {
    RawMember result{std::move(name), {}, method, 0, crc_of(data), data.size()};
    switch (method) {
        case 0: result.data = std::string(data); break;
        case 8: result.data = deflate_raw(data); break;
        case 12: result.data = bzip2(data); break;
        case 14: result.data = zip_lzma(data); result.flags = 2; break;
        case 93: result.data = zstd(data); break;
        case 95: result.data = xz(data); break;
        default: throw std::invalid_argument("no compressor for this method");
    }
    return result;
}

// A .docx written by libzip itself (Deflate), as a real archiver lays it out.
inline std::filesystem::path write_docx(const std::filesystem::path& path, std::string_view document_xml) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
    static constexpr std::string_view kContentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    for (auto [name, bytes] : {std::pair{"[Content_Types].xml", kContentTypes}, std::pair{kMainPart, document_xml}}) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
    return path;
}

}  // namespace pelmora::testing::docx_fixture
