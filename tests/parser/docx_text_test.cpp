// How the text of a paragraph is put together from its runs, and what of
// the XML is read at all.
#include <gtest/gtest.h>

#include <string>

#include "parser/docx/docx_reader.hpp"
#include "parser/docx_fixture.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::parser::docx {
namespace {

namespace fixture = testing::docx_fixture;

// These tests wrap a fragment of body XML in a .docx file, read it back through parse, and compare
// the result with a table of expected values. The helper below serves both tests, so each case
// needs only the XML between the body tags. One table checks the joined text of the manuscript,
// the other the number of scenes it is split into. The temporary folder lives until the helper
// returns, so the file is in place for the whole parse.
Expected<parser::ParsedManuscript> parse_body(const std::string& body_xml) {
    testing::TempDir dir;
    return parse(fixture::write_docx(dir.path() / "Novel.docx", fixture::document(body_xml)).string());
}

// Each row compares the whole of full_text, so a stray space or line feed at a paragraph edge
// fails the case as much as a missing word would.
TEST(DocxText, RunsAreJoinedAsWritten) {
    struct Case {
        const char* name;
        std::string body;
        // Paragraphs are separated by one line feed here, as in the table case, where two cells
        // give "cell one\ncell two".
        std::string expected_text;
    };
    // In the text box case the inner paragraph closes while the outer one is still open, so
    // "Boxed" comes out first and the outer paragraph follows with both its halves joined:
    // "Boxed\nBefore after.". The CDATA case gives "ac", because the "b" inside the section is
    // dropped while the text on either side of it is kept.
    const Case cases[] = {
        {"a word split over two runs", "<w:p>" + fixture::run("Hel") + fixture::run("lo") + "</w:p>", "Hello"},
        {"spaces kept at run edges",
         "<w:p>" + fixture::run("Hello ") + fixture::run("world") + "</w:p>", "Hello world"},
        {"a run of only a space",
         "<w:p>" + fixture::run("a") + fixture::run(" ") + fixture::run("b") + "</w:p>", "a b"},
        {"the paragraph is trimmed", "<w:p>" + fixture::run("  \xC2\xA0padded\t ") + "</w:p>", "padded"},
        {"tab and line breaks inside a paragraph",
         "<w:p><w:r><w:t>one</w:t><w:tab/><w:t>two</w:t><w:br/><w:t>three</w:t><w:cr/><w:t>four</w:t>"
         "<w:br w:type=\"column\"/><w:t>five</w:t></w:r></w:p>",
         "one\ttwo\nthree\nfour\nfive"},
        {"tab stops in paragraph properties are not text",
         "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>" + fixture::run("x") + "</w:p>",
         "x"},
        {"field codes and deleted text are skipped",
         "<w:p><w:r><w:instrText> PAGE </w:instrText></w:r><w:del><w:r><w:delText>gone</w:delText></w:r></w:del>" +
             fixture::run("kept") + "</w:p>",
         "kept"},
        {"references are resolved in text",
         "<w:p><w:r><w:t>Salt &amp; pepper &lt;3 &#233;&#x41;</w:t></w:r></w:p>", "Salt & pepper <3 \xC3\xA9" "A"},
        {"comments, CDATA and processing instructions are ignored",
         "<w:p><!-- note --><w:r><w:t>a<![CDATA[b]]>c</w:t></w:r><?pi x?></w:p>", "ac"},
        {"a text box inside a paragraph keeps both texts",
         "<w:p>" + fixture::run("Before ") +
             "<w:r><w:drawing><w:txbxContent><w:p>" + fixture::run("Boxed") + "</w:p></w:txbxContent></w:drawing></w:r>" +
             fixture::run("after.") + "</w:p>",
         "Boxed\nBefore after."},
        {"table cells are paragraphs",
         "<w:tbl><w:tr><w:tc><w:p>" + fixture::run("cell one") + "</w:p></w:tc><w:tc><w:p>" + fixture::run("cell two") +
             "</w:p></w:tc></w:tr></w:tbl>",
         "cell one\ncell two"},
        {"an empty-element paragraph does not swallow the next",
         "<w:p/><w:p>" + fixture::run("after") + "</w:p>", "after"},
        {"another prefix for the same elements",
         "<x:p xmlns:x=\"urn:other\"><x:r><x:t>prefixed</x:t></x:r></x:p>", "prefixed"},
        {"an undeclared prefix", "<q:p><q:r><q:t>undeclared</q:t></q:r></q:p>", "undeclared"},
    };
    for (const auto& test_case : cases) {
        auto manuscript = parse_body(test_case.body);
        // The test stops at the first body that fails to parse, since the next line reads through
        // the result.
        ASSERT_TRUE(manuscript) << test_case.name << ": " << manuscript.error().message;
        EXPECT_EQ(manuscript->full_text, test_case.expected_text) << test_case.name;
    }
}

// The scene count shows whether an attribute was recognised: a break that counts splits "a" and
// "b" into two scenes, and one that doesn't leaves them in one.
TEST(DocxText, StyleAndBreakAttributesNeedTheirExactNames) {
    struct Case {
        const char* name;
        std::string body;
        size_t expected_scenes;
    };
    // The last two rows differ only in w:type="page" on the break, and that alone moves the count
    // from 1 to 2.
    const Case cases[] = {
        {"w:val names a heading", "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>" + fixture::run("Title") +
                                      "</w:p><w:p>" + fixture::run("x") + "</w:p>", 1},
        {"another prefix on the style value is not found",
         "<w:p xmlns:v=\"urn:v\"><w:pPr><v:pStyle v:val=\"Heading2\"/></w:pPr>" + fixture::run("a") + "</w:p><w:p>" +
             fixture::run("b") + "</w:p>", 1},
        {"a page break needs w:type=page",
         "<w:p>" + fixture::run("a") + "</w:p><w:p><w:r><w:br w:type=\"page\"/></w:r></w:p><w:p>" + fixture::run("b") +
             "</w:p>", 2},
        {"a break without a type is a line break",
         "<w:p>" + fixture::run("a") + "</w:p><w:p><w:r><w:br/></w:r></w:p><w:p>" + fixture::run("b") + "</w:p>", 1},
    };
    for (const auto& test_case : cases) {
        auto manuscript = parse_body(test_case.body);
        ASSERT_TRUE(manuscript) << test_case.name << ": " << manuscript.error().message;
        EXPECT_EQ(manuscript->scenes.size(), test_case.expected_scenes) << test_case.name;
    }
}

}  // namespace
}  // namespace pelmora::parser::docx
