// The texts a writer reads when a Word file cannot be imported.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "parser/docx/docx_reader.hpp"
#include "parser/docx_fixture.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::parser::docx {
namespace {

namespace fixture = testing::docx_fixture;

// Broken or unusual Word packages are built in memory, written to a temporary directory and handed
// to parse, whose error message must match exactly. Most rows of the main table start from this
// one good document and spoil a single thing, such as a header field or the compressed data;
// others spoil the XML itself. The remaining tests cover paths that are not regular files, and a
// document type with entities, which must still be read successfully.
const std::string kGoodDocument = fixture::document_of({{"Text."}});

// " a0=\"1\" a1=\"1\" …", `count` attributes.
std::string many_attributes(int count) {
    std::string attributes;
    // Each name is different because XML forbids repeating an attribute within an element, and
    // that would be another error than the one wanted. The leading space lets the result follow
    // "<w:p" directly.
    for (int index = 0; index < count; ++index) attributes += " a" + std::to_string(index) + "=\"1\"";
    return attributes;
}

TEST(DocxFailures, ErrorTexts) {
    struct Case {
        const char* name;
        std::string file_bytes;
        std::string expected_error;  // "{path}" stands for the file's path
    };
    // The members arrive finished, and zip_bytes writes their header fields unchecked, so a value
    // altered below reaches the archive as it is.
    auto raw_docx = [](std::vector<fixture::RawMember> members) { return fixture::zip_bytes(members); };
    auto encrypted = fixture::member(fixture::kMainPart, kGoodDocument, 8);
    // Only the flag says "encrypted"; the data stays plain Deflate. The refusal therefore has to
    // come from the header.
    encrypted.flags |= 1;
    auto encrypted_zstd = fixture::member(fixture::kMainPart, kGoodDocument, 93);
    encrypted_zstd.flags |= 1;
    auto ppmd = fixture::member(fixture::kMainPart, kGoodDocument, 0);
    // The method is changed afterwards because fixture::member throws for one it cannot compress.
    // The data is still the stored text, which does not matter as the method itself is refused.
    ppmd.method = 98;
    auto wrong_crc = fixture::member(fixture::kMainPart, kGoodDocument, 95);
    // Flipping one bit guarantees a different checksum whatever the document holds, while the
    // compressed data still decodes.
    wrong_crc.crc ^= 1;
    auto wrong_size = fixture::member(fixture::kMainPart, kGoodDocument, 93);
    // The declared size is one byte short, so decoding yields more than the header promises.
    wrong_size.uncompressed_size -= 1;
    auto truncated = fixture::member(fixture::kMainPart, kGoodDocument, 14);
    // The cut is made before zip_bytes runs, so the archive's compressed size and offsets agree
    // with the shortened data. Only the LZMA stream is incomplete, not the archive around it.
    truncated.data.resize(truncated.data.size() / 2);
    auto deflate_wrong_crc = fixture::member(fixture::kMainPart, kGoodDocument, 8);
    deflate_wrong_crc.crc ^= 1;

    const Case cases[] = {
        {"not a zip archive", "plain text, not an archive", "Not a zip archive"},
        {"an empty file", "", "Not a zip archive"},
        {"no main part", raw_docx({fixture::member("word/other.xml", kGoodDocument, 8)}),
         "word/document.xml not found: No such file"},
        {"the name differs in case", raw_docx({fixture::member("Word/Document.xml", kGoodDocument, 8)}),
         "word/document.xml not found: No such file"},
        {"an encrypted member", raw_docx({encrypted}), "word/document.xml not found: No password provided"},
        {"an encrypted member of a method we decode ourselves", raw_docx({encrypted_zstd}),
         "word/document.xml not found: No password provided"},
        {"an unsupported method", raw_docx({ppmd}), "word/document.xml not found: Compression method not supported"},
        {"a wrong CRC on our own decoder's output", raw_docx({wrong_crc}), "word/document.xml cannot be read: CRC error"},
        {"a wrong CRC on libzip's output", raw_docx({deflate_wrong_crc}), "word/document.xml cannot be read: CRC error"},
        {"a size that differs from the data", raw_docx({wrong_size}),
         "word/document.xml cannot be read: the Zstandard data is damaged: it is longer than its declared size"},
        {"truncated LZMA data", raw_docx({truncated}),
         "word/document.xml cannot be read: the LZMA data is damaged: the data ends early"},
        {"not UTF-8", raw_docx({fixture::member(fixture::kMainPart, "<w:document>\xFF</w:document>", 0)}),
         "word/document.xml cannot be read: it is not valid UTF-8 text"},
        {"mismatched tags",
         raw_docx({fixture::member(fixture::kMainPart, fixture::document("<w:p><w:r></w:p>"), 8)}),
         "Opening and ending tag mismatch: r line 2 and p in word/document.xml at line 2"},
        {"unclosed document", raw_docx({fixture::member(fixture::kMainPart, "<w:document><w:body>", 8)}),
         "Extra content at the end of the document in word/document.xml at line 1"},
        {"an undefined entity",
         raw_docx({fixture::member(fixture::kMainPart, fixture::document("<w:p><w:r><w:t>a&nbsp;b</w:t></w:r></w:p>"), 8)}),
         "Entity 'nbsp' not defined in word/document.xml at line 2"},
        {"an element with more attributes than any document needs",
         raw_docx({fixture::member(fixture::kMainPart, fixture::document("<w:p" + many_attributes(1000) + "/>"), 8)}),
         "word/document.xml cannot be read: it has an element with more than 256 attributes (line 2), more than "
         "any manuscript needs"},
        {"a malformed character reference",
         raw_docx({fixture::member(fixture::kMainPart, fixture::document("<w:p><w:r><w:t>&#xZZ;</w:t></w:r></w:p>"), 8)}),
         "CharRef: invalid hexadecimal value in word/document.xml at line 2"},
    };
    for (const auto& test_case : cases) {
        testing::TempDir dir;
        const auto path = dir.path() / "Novel.docx";
        fixture::write_file(path, test_case.file_bytes);
        auto result = parse(path.string());
        // The error is read only once the result is known to be a failure. A row that parses after
        // all ends the test, leaving later rows unchecked.
        ASSERT_FALSE(result) << test_case.name;
        EXPECT_EQ(result.error().message, test_case.expected_error) << test_case.name;
    }
}

TEST(DocxFailures, FilesThatCannotBeOpened) {
    testing::TempDir dir;
    const auto missing = dir.path() / "missing.docx";
    auto result = parse(missing.string());
    ASSERT_FALSE(result);
    // Messages about opening a file start with its path, whereas those in the table above name the
    // archive member or the problem.
    EXPECT_EQ(result.error().message, missing.string() + ": No such file or directory");

    const auto folder = dir.path() / "folder.docx";
    std::filesystem::create_directory(folder);
    result = parse(folder.string());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, folder.string() + ": Is a directory");

    // A FIFO is refused at once instead of blocking the import.
    const auto pipe = dir.path() / "pipe.docx";
    // Without the FIFO, parse would merely report a missing file. Opening one for reading normally
    // waits for a writer, and none exists here, so a reader that lost its check would hang rather
    // than fail.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    result = parse(pipe.string());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, pipe.string() + ": Invalid argument");
}

TEST(DocxFailures, EntitiesDeclaredInADocumentTypeAreNeverExpanded) {
    testing::TempDir dir;
    const auto path = dir.path() / "Novel.docx";
    // The XML is written out in full because fixture::document leaves no place for a document
    // type. One entity points to an external file and the other holds its text inline.
    const std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY secret SYSTEM \"file:///etc/hostname\">"
        "<!ENTITY word \"expanded\">]>"
        "<w:document xmlns:w=\"urn:w\"><w:body><w:p><w:r><w:t>a&secret;&word;b</w:t></w:r></w:p></w:body></w:document>";
    fixture::write_file(path, fixture::zip_bytes({fixture::member(fixture::kMainPart, xml, 8)}));
    auto result = parse(path.string());
    ASSERT_TRUE(result) << result.error().message;
    // Both references vanish and the letters around them stay. Expanding the inline one would give
    // "aexpandedb". An entity with no declaration is an error instead, as the table above shows.
    EXPECT_EQ(result->full_text, "ab");
}

}  // namespace
}  // namespace pelmora::parser::docx
