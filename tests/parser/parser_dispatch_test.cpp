// Which reader a path reaches: only the exact extensions "docx" and "scriv".
#include <gtest/gtest.h>

#include "parser/docx_fixture.hpp"
#include "parser/parser.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::parser {
namespace {

namespace fixture = testing::docx_fixture;

// A path is handed to parse and the outcome shows which way it went: a refusal that names the
// path, a manuscript from the Word reader, or an error from one of the readers. Refusals are
// checked on the path alone, while the other tests put a real file in a temporary folder or name
// one that is absent.
TEST(ParserDispatch, UnrecognisedExtensionsAreRefusedWithThePath) {
    struct Case {
        const char* name;
        std::string path;
        std::string expected_error;
    };
    // The name ".docx" counts as a file without an extension, as std::filesystem has it. In the
    // last row the byte FF comes back as EF BF BD, the UTF-8 form of U+FFFD, so the message is
    // valid UTF-8. Its literals are split because "e" would otherwise be read as one more hex
    // digit of the escape.
    const Case cases[] = {
        {"upper-case extension", "/books/Novel.DOCX", "Unsupported file format: /books/Novel.DOCX"},
        {"mixed-case extension", "Novel.Docx", "Unsupported file format: Novel.Docx"},
        {"upper-case package", "Novel.SCRIV", "Unsupported file format: Novel.SCRIV"},
        {"no extension", "/books/Novel", "Unsupported file format: /books/Novel"},
        {"text file", "notes.txt", "Unsupported file format: notes.txt"},
        {"name is only the extension", "/books/.docx", "Unsupported file format: /books/.docx"},
        {"dot in a folder name only", "/books.docx/Novel", "Unsupported file format: /books.docx/Novel"},
        {"bytes that are not UTF-8", "Nov\xFF" "el.txt", "Unsupported file format: Nov\xEF\xBF\xBD" "el.txt"},
    };
    for (const auto& test_case : cases) {
        auto result = parse(test_case.path);
        ASSERT_FALSE(result) << test_case.name;
        EXPECT_EQ(result.error().message, test_case.expected_error) << test_case.name;
    }
}

TEST(ParserDispatch, DocxPathReachesTheWordReader) {
    testing::TempDir dir;
    // The name has two dots to show that only the last extension is taken off for the title, which
    // leaves "a.b".
    const auto path = fixture::write_docx(dir.path() / "a.b.docx", fixture::document_of({{"Once upon a time."}}));
    auto result = parse(path.string());
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result->file_format, "docx");
    EXPECT_EQ(result->title, "a.b");
    EXPECT_EQ(result->full_text, "Once upon a time.");
}

TEST(ParserDispatch, ReaderErrorsPassThroughUnchanged) {
    testing::TempDir dir;
    // Nothing is created at this path, so the error has to come from opening the file.
    const auto missing = (dir.path() / "missing.docx").string();
    auto result = parse(missing);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, missing + ": No such file or directory");
}

TEST(ParserDispatch, ScrivPathReachesTheScrivenerReader) {
    testing::TempDir dir;
    const auto package = dir.path() / "Novel.scriv";
    fixture::write_file(package, "a plain file, not a package");
    auto result = parse(package.string());
    ASSERT_FALSE(result);
    // Only the dispatcher's refusal is ruled out, so the Scrivener reader may word its own error
    // freely.
    EXPECT_EQ(result.error().message.find("Unsupported file format"), std::string::npos) << result.error().message;
}

}  // namespace
}  // namespace pelmora::parser
