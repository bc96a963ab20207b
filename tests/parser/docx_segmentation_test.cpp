// Chapters and scenes of generated Word documents, read end to end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "parser/docx/docx_reader.hpp"
#include "parser/docx_fixture.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::parser::docx {
namespace {

namespace fixture = testing::docx_fixture;
using fixture::ParagraphSpec;

// Short lists of paragraphs become Word documents, which are written to disk, parsed, and compared
// scene by scene with the values held here. parse_document does the writing and parsing, and
// expect_scenes the comparing, including the full text and the fields a .docx leaves empty. An
// absent title or number is an expectation too: the parsed scene must then have none. Most rules
// of segmentation and numbering are pinned by the table in the first test, while the second checks
// word counts and the manuscript's own fields.
struct ExpectedScene {
    std::string content;
    std::optional<std::string> title;
    std::optional<uint32_t> chapter;
    std::optional<uint32_t> scene;
};

// The function returns void because the ASSERT macros require it. A failed ASSERT leaves only this
// function, so the caller goes on with its next case.
void expect_scenes(const parser::ParsedManuscript& manuscript, const std::vector<ExpectedScene>& expected,
                   const std::string& case_name) {
    ASSERT_EQ(manuscript.scenes.size(), expected.size()) << case_name;
    // The full text is rebuilt from the parsed scenes, not from the expected ones, so it checks
    // that the two agree. Empty scenes count as well: contents "" and "text" give "\ntext".
    std::string full_text;
    for (size_t index = 0; index < expected.size(); ++index) {
        const auto& scene = manuscript.scenes[index];
        const auto where = case_name + ", scene " + std::to_string(index);
        EXPECT_EQ(scene.content, expected[index].content) << where;
        EXPECT_EQ(scene.title, expected[index].title) << where;
        EXPECT_EQ(scene.chapter_number, expected[index].chapter) << where;
        EXPECT_EQ(scene.scene_number, expected[index].scene) << where;
        // The position counts from 0 through the whole book, while scene numbers start again at 1
        // in each chapter.
        EXPECT_EQ(scene.position, index) << where;
        EXPECT_FALSE(scene.synopsis) << where;
        full_text += (index == 0 ? "" : "\n") + scene.content;
    }
    EXPECT_EQ(manuscript.full_text, full_text) << case_name;
    EXPECT_TRUE(manuscript.character_sheets.empty()) << case_name;
    EXPECT_FALSE(manuscript.author) << case_name;
}

// The directory stays in scope until parse has returned. The fixed file name is what gives these
// manuscripts the title "Novel".
Expected<parser::ParsedManuscript> parse_document(const std::string& document_xml) {
    testing::TempDir dir;
    return parse(fixture::write_docx(dir.path() / "Novel.docx", document_xml).string());
}

TEST(DocxSegmentation, ChaptersAndScenes) {
    struct Case {
        const char* name;
        // Fields follow ParagraphSpec's order: text, style, break before, break after. So {"", "",
        // true} is a bare page break, which opens an untitled scene, or none if the current one
        // has no text yet. With text, as in {"Later", "", true}, the paragraph titles the new
        // scene.
        std::vector<ParagraphSpec> paragraphs;
        // An unnumbered first-level heading with no text before the next chapter heading is joined
        // to it: "PART TWO" and "Chapter 3" give one chapter, "PART TWO — Chapter 3". Blank
        // paragraphs or a page break between them do not prevent this. Text of its own, such as
        // "Argument.", or the end of the document makes the heading a separate chapter.
        std::vector<ExpectedScene> expected;
    };
    // Style ids are matched exactly: "Heading1", "1" and "berschrift1" are first level and the
    // same forms with 2 are second level, but "HEADING1" and "Heading3" are ordinary text. A
    // second-level heading opens a scene unless its text is itself a chapter line, like "Chapter
    // 9". Where no chapter exists, a single scene stays unnumbered, but several become chapters 1,
    // 2 and so on. Once a chapter exists, text before it has no numbers.
    const std::vector<Case> cases = {
        {"heading-styled chapter with Scene lines",
         {{"Chapter 1", "Heading1"}, {"It began."}, {"Scene 2"}, {"It went on."}, {"Scene 3"}, {"It ended."}},
         {{"It began.", "Chapter 1", 1, 1}, {"It went on.", "Scene 2", 1, 2}, {"It ended.", "Scene 3", 1, 3}}},
        {"plain-paragraph chapter lines in five languages",
         {{"CHAPTER 12: The Storm"}, {"Rain."}, {"Parte 13"}, {"Sol."}, {"Chapitre 14"}, {"Pluie."},
          {"Kapitel XV"}, {"Regen."}, {"capitulo 16"}, {"Lluvia."}},
         {{"Rain.", "CHAPTER 12: The Storm", 12, 1}, {"Sol.", "Parte 13", 13, 1}, {"Pluie.", "Chapitre 14", 14, 1},
          {"Regen.", "Kapitel XV", 15, 1}, {"Lluvia.", "capitulo 16", 16, 1}}},
        {"scene lines in four languages",
         {{"Chapter 1"}, {"a"}, {"Scene 2"}, {"b"}, {"Sc\xC3\xA8ne 3"}, {"c"}, {"Szene 4"}, {"d"}, {"Escena 5"}, {"e"},
          {"SC\xC3\x88NE 6"}, {"Scenes 7"}},
         {{"a", "Chapter 1", 1, 1}, {"b", "Scene 2", 1, 2}, {"c", "Sc\xC3\xA8ne 3", 1, 3}, {"d", "Szene 4", 1, 4},
          {"e\nSC\xC3\x88NE 6\nScenes 7", "Escena 5", 1, 5}}},
        {"unnumbered first-level headings numbered by their order",
         {{"Prologue", "Heading1"}, {"p1"}, {"", "", true}, {"p2"}, {"Scene 3"}, {"p3"},
          {"Arrival", "1"}, {"a1"}, {"Two", "Heading2"}, {"a2"}, {"Three", "2"}, {"a3"},
          {"Departure", "berschrift1"}, {"d1"}, {"Next", "berschrift2"}, {"d2"}},
         {{"p1", "Prologue", 1, 1}, {"p2", std::nullopt, 1, 2}, {"p3", "Scene 3", 1, 3},
          {"a1", "Arrival", 2, 1}, {"a2", "Two", 2, 2}, {"a3", "Three", 2, 3},
          {"d1", "Departure", 3, 1}, {"d2", "Next", 3, 2}}},
        {"other styles are no heading",
         {{"Chapter 1"}, {"Title text", "Title"}, {"Deep", "Heading3"}, {"Loud", "HEADING1"}},
         {{"Title text\nDeep\nLoud", "Chapter 1", 1, 1}}},
        {"a chapter heading followed by a scene heading",
         {{"Chapter 5", "Heading1"}, {"Opening", "Heading2"}, {"text"}},
         {{"", "Chapter 5", 5, 1}, {"text", "Opening", 5, 2}}},
        {"a page break's own text titles the next scene",
         {{"Chapter 1"}, {"one"}, {"Later", "", true}, {"two"}, {"", "", true}, {"three"}},
         {{"one", "Chapter 1", 1, 1}, {"two", "Later", 1, 2}, {"three", std::nullopt, 1, 3}}},
        {"a page break after a paragraph's text ends the scene with that text",
         {{"Chapter 1"}, {"one"}, {"last of one", "", false, true}, {"two"}, {"Then", "", true, true}, {"three"}},
         {{"one\nlast of one", "Chapter 1", 1, 1}, {"two", std::nullopt, 1, 2}, {"three", "Then", 1, 3}}},
        {"text before the first chapter has no numbers",
         {{"Epigraph."}, {"Scene 1"}, {"Dedication."}, {"Chapter 1"}, {"Body."}},
         {{"Epigraph.", std::nullopt, std::nullopt, std::nullopt},
          {"Dedication.", "Scene 1", std::nullopt, std::nullopt},
          {"Body.", "Chapter 1", 1, 1}}},
        {"no chapter anywhere: each scene becomes a chapter",
         {{"Part one."}, {"", "", true}, {"Part two."}},
         {{"Part one.", std::nullopt, 1, 1}, {"Part two.", std::nullopt, 2, 1}}},
        {"a chapter heading with a number in a heading style",
         {{"Chapter 9", "Heading2"}, {"x"}},
         {{"x", "Chapter 9", 9, 1}}},
        {"no heading at all: one scene of every line",
         {{"First line."}, {""}, {"  Second line.  "}, {"Third line."}},
         {{"First line.\nSecond line.\nThird line.", std::nullopt, std::nullopt, std::nullopt}}},
        {"empty body: one empty scene", {}, {{"", std::nullopt, std::nullopt, std::nullopt}}},
        {"only empty paragraphs: one empty scene", {{""}, {" "}}, {{"", std::nullopt, std::nullopt, std::nullopt}}},
        {"chapter numbers that start again go on through the book",
         {{"Chapter I", "Heading1"}, {"a"}, {"Chapter II", "Heading1"}, {"b"}, {"Chapter I", "Heading1"}, {"c"},
          {"Scene 2"}, {"d"}, {"Chapter II", "Heading1"}, {"e"}, {"Chapter III", "Heading1"}, {"f"},
          {"Chapter I", "Heading1"}, {"g"}, {"Chapter II", "Heading1"}, {"h"}},
         {{"a", "Chapter I", 1, 1}, {"b", "Chapter II", 2, 1}, {"c", "Chapter I", 3, 1}, {"d", "Scene 2", 3, 2},
          {"e", "Chapter II", 4, 1}, {"f", "Chapter III", 5, 1}, {"g", "Chapter I", 6, 1},
          {"h", "Chapter II", 7, 1}}},
        {"a repeated number is another chapter", {{"Chapter 7"}, {"a"}, {"Chapter 7"}, {"b"}},
         {{"a", "Chapter 7", 7, 1}, {"b", "Chapter 7", 8, 1}}},
        {"a number that jumps ahead is kept", {{"Chapter 1"}, {"a"}, {"Chapter 5"}, {"b"}},
         {{"a", "Chapter 1", 1, 1}, {"b", "Chapter 5", 5, 1}}},
        {"after an unnumbered heading numbers go on after it",
         {{"Chapter 1"}, {"a"}, {"Chapter 2"}, {"b"}, {"Interlude", "Heading1"}, {"c"}, {"Chapter 1"}, {"d"}},
         {{"a", "Chapter 1", 1, 1}, {"b", "Chapter 2", 2, 1}, {"c", "Interlude", 3, 1}, {"d", "Chapter 1", 4, 1}}},
        {"a prologue before chapter 1 is a chapter of its own",
         {{"Prologue", "Heading1"}, {"a"}, {"Chapter 1"}, {"b"}, {"Chapter 2"}, {"c"}},
         {{"a", "Prologue", 1, 1}, {"b", "Chapter 1", 2, 1}, {"c", "Chapter 2", 3, 1}}},
        {"prologue, parts and an interlude keep the book's order",
         {{"Prologue", "Heading1"}, {"a"}, {"Chapter 1"}, {"b"}, {"Chapter 2"}, {"c"}, {"PART TWO", "Heading1"},
          {"Chapter 3"}, {"d"}, {"Interlude", "Heading1"}, {"e"}, {"Chapter 4"}, {"f"}},
         {{"a", "Prologue", 1, 1}, {"b", "Chapter 1", 2, 1}, {"c", "Chapter 2", 3, 1},
          {"d", "PART TWO — Chapter 3", 4, 1}, {"e", "Interlude", 5, 1}, {"f", "Chapter 4", 6, 1}}},
        {"a part with text of its own is a chapter",
         {{"Chapter 1"}, {"a"}, {"PART TWO", "Heading1"}, {"Argument."}, {"Chapter 2"}, {"b"}},
         {{"a", "Chapter 1", 1, 1}, {"Argument.", "PART TWO", 2, 1}, {"b", "Chapter 2", 3, 1}}},
        {"volumes whose headings come straight before their first chapter",
         {{"VOLUME I", "Heading1"}, {"CHAPTER I", "Heading1"}, {"a"}, {"CHAPTER II", "Heading1"}, {"b"},
          {"VOLUME II", "Heading1"}, {"", "Heading1"}, {"CHAPTER I", "Heading1"}, {"c"}},
         {{"a", "VOLUME I — CHAPTER I", 1, 1}, {"b", "CHAPTER II", 2, 1}, {"c", "VOLUME II — CHAPTER I", 3, 1}}},
        {"a page break between a part and its first chapter",
         {{"Chapter 1"}, {"a"}, {"PART TWO", "Heading1"}, {"", "", true}, {"Chapter 2"}, {"", "", true}, {"b"}},
         {{"a", "Chapter 1", 1, 1}, {"b", "PART TWO — Chapter 2", 2, 1}}},
        {"the last heading with nothing after it stays a chapter",
         {{"Chapter 1"}, {"a"}, {"THE END", "Heading1"}},
         {{"a", "Chapter 1", 1, 1}, {"", "THE END", 2, 1}}},
        {"a number that does not fit is an ordinary line",
         {{"Chapter 4294967296"}, {"x"}},
         {{"Chapter 4294967296\nx", std::nullopt, std::nullopt, std::nullopt}}},
    };
    for (const auto& test_case : cases) {
        auto manuscript = parse_document(fixture::document_of(test_case.paragraphs));
        // This check stands in the test body, so a document that fails to parse ends the whole
        // test, unlike a mismatch inside expect_scenes. It has to come before the manuscript is
        // dereferenced.
        ASSERT_TRUE(manuscript) << test_case.name << ": " << manuscript.error().message;
        expect_scenes(*manuscript, test_case.expected, test_case.name);
    }
}

TEST(DocxSegmentation, WordCountsAndManuscriptFields) {
    // The literal is split before "au" because a hex escape takes in every hex digit that follows,
    // and the "a" would become part of "\x83".
    auto manuscript = parse_document(fixture::document_of({
        {"Chapter 1", "Heading1"}, {"One two\tthree"}, {"caf\xC3\xA9\xE2\x80\x83" "au\xC2\xA0lait"},
        {"東京へ行った。"}}));
    ASSERT_TRUE(manuscript) << manuscript.error().message;
    // The title is the file name without its extension, not the first heading, which is "Chapter
    // 1" here.
    EXPECT_EQ(manuscript->title, "Novel");
    EXPECT_EQ(manuscript->file_format, "docx");
    // The single scene must exist before its count is read. Three words come from the first line,
    // three from "café au lait" and six from the Japanese line, 12 in all. The heading is left
    // out; its two words would make 14.
    ASSERT_EQ(manuscript->scenes.size(), 1u);
    // The em space and the no-break space are Unicode white space; each
    // ideograph and kana is a word, the full stop after them none.
    EXPECT_EQ(manuscript->scenes[0].word_count, 12u);
}

}  // namespace
}  // namespace pelmora::parser::docx
