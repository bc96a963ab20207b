// A Word document made by a real word processor: LibreOffice converts an
// OpenDocument text with headings and page breaks, and the reader must find
// the same chapters and scenes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "parser/docx/docx_reader.hpp"
#include "parser/docx_fixture.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::parser::docx {
namespace {

namespace fixture = testing::docx_fixture;

// LibreOffice converts this flat OpenDocument text to .docx in a temporary directory, and parse
// then reads the result, so the reader meets markup that the fixture did not write. The source
// mixes two heading levels, a style that breaks the page, a plain chapter line, a word that is
// partly bold, a tab and character references. The test is skipped when the program is absent;
// otherwise writing, converting and parsing must follow in that order.
constexpr const char* kFlatOpenDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:style style:name="NewPage" style:family="paragraph">
   <style:paragraph-properties fo:break-before="page"/>
  </style:style>
  <style:style style:name="Bold" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:h text:outline-level="1">The Harbour</text:h>
  <text:p>Mara watched the lights &amp; waited.</text:p>
  <text:h text:outline-level="2">Night</text:h>
  <text:p>The storm came o<text:span text:style-name="Bold">ver</text:span> the water.</text:p>
  <text:p>Then it <text:tab/>passed.</text:p>
  <text:p text:style-name="NewPage">After the storm.</text:p>
  <text:p>Chapter 7</text:p>
  <text:p>Morning in caf&#233;s.</text:p>
 </office:text></office:body>
</office:document>
)";

// The shell looks the name up without starting the program, and a zero status means it was found.
bool has_libreoffice() { return std::system("command -v libreoffice > /dev/null 2>&1") == 0; }

TEST(DocxLibreOffice, ReadsWhatLibreOfficeWrites) {
    // A skip stays visible in the test report, where a plain return would count as a pass.
    if (!has_libreoffice()) {
        GTEST_SKIP() << "libreoffice is not installed (Debian package libreoffice-writer-nogui); "
                        "no document from a real word processor is checked";
    }
    testing::TempDir dir;
    // The base name matters: the converter keeps it for out/Novel.docx, and the title expected
    // below comes from it.
    fixture::write_file(dir.path() / "Novel.fodt", kFlatOpenDocument);
    // A profile of its own, so parallel runs and a root user without a home work.
    const std::string command = "cd '" + dir.path().string() + "' && HOME='" + dir.path().string() +
                                "' libreoffice -env:UserInstallation=file://" + dir.path().string() +
                                "/profile --headless --convert-to 'docx:MS Word 2007 XML' --outdir out Novel.fodt"
                                " > convert.log 2>&1 < /dev/null";
    // Stopping here keeps a failed conversion from showing up as a missing file in parse. The
    // converter's own output is in the log.
    ASSERT_EQ(std::system(command.c_str()), 0) << "libreoffice failed; see " << dir.path() / "convert.log";

    auto manuscript = parse((dir.path() / "out" / "Novel.docx").string());
    ASSERT_TRUE(manuscript) << manuscript.error().message;
    EXPECT_EQ(manuscript->title, "Novel");
    struct ExpectedScene {
        std::string content;
        std::optional<std::string> title;
        uint32_t chapter;
        uint32_t scene;
    };
    // "The Harbour" has no number and comes first, so it is chapter 1. "Night" and the page break
    // open scenes 2 and 3 in it, and "Chapter 7" sets its own number and restarts the scenes at 1.
    // "o" and the bold "ver" must join into "over".
    const ExpectedScene expected[] = {
        {"Mara watched the lights & waited.", "The Harbour", 1, 1},
        {"The storm came over the water.\nThen it \tpassed.", "Night", 1, 2},
        {"After the storm.", std::nullopt, 1, 3},
        {"Morning in caf\xC3\xA9s.", "Chapter 7", 7, 1},
    };
    // The loop indexes the parsed scenes by the expected count, so the sizes must agree first.
    ASSERT_EQ(manuscript->scenes.size(), std::size(expected));
    for (size_t index = 0; index < std::size(expected); ++index) {
        const auto& scene = manuscript->scenes[index];
        EXPECT_EQ(scene.content, expected[index].content) << index;
        EXPECT_EQ(scene.title, expected[index].title) << index;
        EXPECT_EQ(scene.chapter_number, expected[index].chapter) << index;
        EXPECT_EQ(scene.scene_number, expected[index].scene) << index;
    }
}

}  // namespace
}  // namespace pelmora::parser::docx
