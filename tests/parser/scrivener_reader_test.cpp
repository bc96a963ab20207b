// scrivener::parse over packages built in the test: both layouts, chapter and
// scene numbering, synopses, the author, character sheets, and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "parser/scrivener/scrivener_reader.hpp"
#include "scrivener_package_builder.hpp"
#include "support/ordinary_user.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::parser::scrivener {
namespace {

using ::pelmora::testing::mac_rtf;
using ::pelmora::testing::rerun_as_ordinary_user;
using ::pelmora::testing::ScrivenerPackageBuilder;
using ::pelmora::testing::TempDir;

// Each item stands for one rule checked below. Opening sits directly in the draft, so it has no
// chapter; Part One merely wraps Chapter 1; Never written has no text file; Untitled has a title
// of spaces; Nested lies one folder below the character sheets. Changing an item or its order
// shifts the numbers the test expects.
constexpr const char* kNewerBinder = R"(<?xml version="1.0" encoding="UTF-8"?>
<ScrivenerProject Version="2.0" Identifier="A1">
  <Binder>
    <BinderItem UUID="DRAFT" Type="DraftFolder" Created="2024-01-01">
      <Title>Draft</Title>
      <Children>
        <BinderItem UUID="OPENING" Type="Text"><Title>Opening</Title></BinderItem>
        <BinderItem UUID="PART-1" Type="Folder">
          <Title>Part One</Title>
          <Children>
            <BinderItem UUID="CHAPTER-1" Type="Folder">
              <Title>Chapter 1</Title>
              <Children>
                <BinderItem UUID="ARRIVAL" Type="Text">
                  <Title> Arrival &amp; Rain </Title>
                  <Synopsis>The binder's copy, ignored in this layout</Synopsis>
                </BinderItem>
                <BinderItem UUID="NEVER-WRITTEN" Type="Text"><Title>Never written</Title></BinderItem>
                <BinderItem UUID="BLANK" Type="Text"><Title>Blank</Title></BinderItem>
                <BinderItem UUID="DEPARTURE" Type="Text"><Title>Departure</Title></BinderItem>
              </Children>
            </BinderItem>
          </Children>
        </BinderItem>
      </Children>
    </BinderItem>
    <BinderItem UUID="RESEARCH" Type="ResearchFolder">
      <Title>Research</Title>
      <Children>
        <BinderItem UUID="CAST" Type="Folder"><Title>Cast</Title></BinderItem>
        <BinderItem UUID="PEOPLE" Type="Folder">
          <Title>Personnages</Title>
          <Children>
            <BinderItem UUID="MARA" Type="Text"><Title>  Mara Quell </Title></BinderItem>
            <BinderItem UUID="IVO" Type="Text"><Title>Ivo</Title></BinderItem>
            <BinderItem UUID="UNTITLED" Type="Text"><Title>   </Title></BinderItem>
            <BinderItem UUID="MINOR" Type="Folder">
              <Title>Minor</Title>
              <Children><BinderItem UUID="NESTED" Type="Text"><Title>Nested</Title></BinderItem></Children>
            </BinderItem>
          </Children>
        </BinderItem>
      </Children>
    </BinderItem>
  </Binder>
  <ProjectProperties><ProjectTitle>Rain</ProjectTitle><Author> Jane Roe </Author></ProjectProperties>
</ScrivenerProject>
)";

// The binder gives order and titles, while the texts come from files looked up by UUID.
// NEVER-WRITTEN, IVO and UNTITLED get no file on purpose: a missing text drops a scene, but a
// character with a title still gets a sheet.
TEST(ScrivenerReaderTest, ReadsTheNewerLayout) {
    TempDir temp;
    // The dot in the folder name shows that just the last extension is cut: Rain.Novel.scriv
    // becomes Rain.Novel.
    ScrivenerPackageBuilder package(temp.path() / "Rain.Novel.scriv");
    package.write_binder(kNewerBinder);
    package.write_newer_text("OPENING", mac_rtf({"It rained.", "", "It kept raining."}));
    package.write_newer_text("ARRIVAL", mac_rtf({"She came by the \\'93night\\'94 train."}));
    package.write_newer_synopsis("ARRIVAL", "  She arrives.\n");
    package.write_newer_text("BLANK", mac_rtf({"", "  "}));
    package.write_newer_text("DEPARTURE", mac_rtf({"He left."}));
    package.write_newer_synopsis("DEPARTURE", " \n ");
    package.write_newer_text("MARA", mac_rtf({"Archetype:", "Role: mentor", "Also known as: Mara Q, The Quell"}));
    package.write_newer_text("NESTED", mac_rtf({"Role: never read"}));

    auto parsed = parse(package.path().string());
    // The checks below dereference the result, so a failed parse has to end the test here, with
    // the reader's own message.
    ASSERT_TRUE(parsed) << parsed.error().message;

    // The title comes from the package's name and not from the ProjectTitle element, which says
    // Rain.
    EXPECT_EQ(parsed->title, "Rain.Novel");
    EXPECT_EQ(parsed->file_format, "scriv");
    EXPECT_EQ(parsed->author, "Jane Roe");

    // Five texts lie in the draft, but the missing and the blank one give no scene. The assertion
    // also guards the indexing that follows.
    ASSERT_EQ(parsed->scenes.size(), 3u);
    const auto& opening = parsed->scenes[0];
    EXPECT_EQ(opening.content, "It rained.\n\nIt kept raining.");
    EXPECT_EQ(opening.title, "Opening");
    // A text outside any folder has no chapter, yet its scene number still starts at 1.
    EXPECT_EQ(opening.chapter_number, std::nullopt);
    EXPECT_EQ(opening.scene_number, 1u);
    // Positions count the scenes returned, from 0 and across chapters, without gaps: 0, 1, 2 here,
    // where the scene numbers run 1, 1, 4.
    EXPECT_EQ(opening.position, 0u);
    // Two words in the first paragraph and three in the last; the empty paragraph between them
    // adds none.
    EXPECT_EQ(opening.word_count, 5u);
    EXPECT_EQ(opening.synopsis, std::nullopt);

    // "Part One" holds no text of its own: "Chapter 1" is the first chapter.
    const auto& arrival = parsed->scenes[1];
    // The RTF escapes 93 and 94 are Windows-1252 bytes for the curly quotes, so they must come out
    // as those characters and not as control codes.
    EXPECT_EQ(arrival.content, "She came by the “night” train.");
    // The XML entity is resolved and the spaces around the title are trimmed.
    EXPECT_EQ(arrival.title, "Arrival & Rain");
    // In this layout the synopsis file wins over the Synopsis element in the binder; its leading
    // spaces and final newline are trimmed.
    EXPECT_EQ(arrival.synopsis, "She arrives.");
    EXPECT_EQ(arrival.chapter_number, 1u);
    EXPECT_EQ(arrival.scene_number, 1u);
    EXPECT_EQ(arrival.position, 1u);
    EXPECT_EQ(arrival.word_count, 6u);

    // The missing and the blank texts used up scene numbers 2 and 3.
    const auto& departure = parsed->scenes[2];
    EXPECT_EQ(departure.content, "He left.");
    EXPECT_EQ(departure.chapter_number, 1u);
    EXPECT_EQ(departure.scene_number, 4u);
    EXPECT_EQ(departure.position, 2u);
    // A synopsis file holding nothing but whitespace counts as no synopsis, not as an empty one.
    EXPECT_EQ(departure.synopsis, std::nullopt);

    // One newline joins two scenes, whereas an empty paragraph inside a scene keeps its two, so
    // the first scene's inner break stays wider than the seams between scenes.
    EXPECT_EQ(parsed->full_text, "It rained.\n\nIt kept raining.\nShe came by the “night” train.\nHe left.");

    // Mara and Ivo are left of the four items in the folder: the blank title gives no sheet, and
    // neither the subfolder nor the text inside it is taken.
    ASSERT_EQ(parsed->character_sheets.size(), 2u);
    EXPECT_EQ(parsed->character_sheets[0].name, "Mara Quell");
    // The value gets a capital first letter, mentor becoming Mentor. The Archetype line above it
    // has no value and must not leave the role empty.
    EXPECT_EQ(parsed->character_sheets[0].role, "Mentor");
    // Aliases stay one string with their commas; they are not split into a list.
    EXPECT_EQ(parsed->character_sheets[0].aliases, "Mara Q, The Quell");
    EXPECT_EQ(parsed->character_sheets[1].name, "Ivo");
    EXPECT_EQ(parsed->character_sheets[1].role, std::nullopt);
    EXPECT_EQ(parsed->character_sheets[1].aliases, std::nullopt);
}

// This layout keys items by ID and keeps synopses in the binder itself. It also covers an empty
// title and a characters folder placed inside the draft, its name in capitals.
constexpr const char* kOlderBinder = R"(<?xml version="1.0" encoding="UTF-8"?>
<ScrivenerProject Version="1.0">
  <Binder>
    <BinderItem ID="0" Type="DraftFolder">
      <Title>Manuscript</Title>
      <Children>
        <BinderItem ID="3" Type="Folder">
          <Title>One</Title>
          <Children>
            <BinderItem ID="4" Type="Text"><Title>Dawn</Title><Synopsis>  First light. </Synopsis></BinderItem>
            <BinderItem ID="5" Type="Text"><Title></Title></BinderItem>
          </Children>
        </BinderItem>
        <BinderItem ID="6" Type="Folder">
          <Title>CHARACTERS</Title>
          <Children><BinderItem ID="7" Type="Text"><Title>Oskar</Title></BinderItem></Children>
        </BinderItem>
      </Children>
    </BinderItem>
  </Binder>
</ScrivenerProject>
)";

// Checks what differs from the newer layout: a binder file named after the project, texts found by
// number and synopses read from the XML.
TEST(ScrivenerReaderTest, ReadsTheOlderLayout) {
    TempDir temp;
    ScrivenerPackageBuilder package(temp.path() / "Dawn.scriv");
    package.write_binder(kOlderBinder, "Dawn.scrivx");
    // Windows-written text: every \u escape followed by a fallback character.
    package.write_older_text("4", "{\\rtf1\\ansi\\uc1 K\\u246?nig\\par Stra\\u223?e \\u8212\\'97 ja.}");
    package.write_older_text("5", mac_rtf({"Untitled text."}));
    package.write_older_text("7", mac_rtf({"rolle: bäcker"}));

    // A trailing slash changes neither the title nor the reading.
    auto parsed = parse(package.path().string() + "/");
    ASSERT_TRUE(parsed) << parsed.error().message;

    EXPECT_EQ(parsed->title, "Dawn");
    // This binder has no Author element, which gives no value instead of an empty string.
    EXPECT_EQ(parsed->author, std::nullopt);
    ASSERT_EQ(parsed->scenes.size(), 3u);
    // With uc1 one fallback follows each Unicode escape and has to be dropped: the question marks
    // after 246 and 223, and the whole hex escape 97 after 8212. Were that last one kept, the dash
    // would appear twice.
    EXPECT_EQ(parsed->scenes[0].content, "König\nStraße — ja.");
    EXPECT_EQ(parsed->scenes[0].synopsis, "First light.");
    EXPECT_EQ(parsed->scenes[0].chapter_number, 1u);
    // An empty title leaves the field unset but does not cost the scene, which still takes number
    // 2.
    EXPECT_EQ(parsed->scenes[1].title, std::nullopt);
    EXPECT_EQ(parsed->scenes[1].scene_number, 2u);
    // A characters folder inside the draft is a chapter, its texts scenes too.
    EXPECT_EQ(parsed->scenes[2].content, "rolle: bäcker");
    EXPECT_EQ(parsed->scenes[2].chapter_number, 2u);
    // Scene numbers restart with each chapter: Dawn and the untitled text are 1 and 2 of chapter
    // 1, and this is 1 of chapter 2.
    EXPECT_EQ(parsed->scenes[2].scene_number, 1u);

    ASSERT_EQ(parsed->character_sheets.size(), 1u);
    EXPECT_EQ(parsed->character_sheets[0].name, "Oskar");
    // The same text serves as a scene and as a sheet. The label is matched in German and in lower
    // case, and capitalising the first letter leaves the two-byte ä intact.
    EXPECT_EQ(parsed->character_sheets[0].role, "Bäcker");
}

// Folders that give no scene (a part around its chapters, a chapter whose
// texts are blank or were never written) open no chapter of their own.
TEST(ScrivenerReaderTest, ChaptersAreTheFoldersThatGiveScenes) {
    TempDir temp;
    ScrivenerPackageBuilder package(temp.path() / "Parts.scriv");
    package.write_binder(R"(<ScrivenerProject><Binder><BinderItem ID="0" Type="DraftFolder"><Children>
        <BinderItem ID="1" Type="Folder"><Title>Prologue</Title><Children>
          <BinderItem ID="10" Type="Text"><Title>P</Title></BinderItem></Children></BinderItem>
        <BinderItem ID="2" Type="Folder"><Title>Part One</Title><Children>
          <BinderItem ID="3" Type="Folder"><Title>Chapter 1</Title><Children>
            <BinderItem ID="30" Type="Text"><Title>A</Title></BinderItem></Children></BinderItem>
          <BinderItem ID="4" Type="Folder"><Title>Chapter 2</Title><Children>
            <BinderItem ID="40" Type="Text"><Title>Blank</Title></BinderItem>
            <BinderItem ID="41" Type="Text"><Title>Never written</Title></BinderItem></Children></BinderItem>
          <BinderItem ID="5" Type="Folder"><Title>Chapter 3</Title><Children>
            <BinderItem ID="50" Type="Text"><Title>B</Title></BinderItem>
            <BinderItem ID="51" Type="Text"><Title>C</Title></BinderItem></Children></BinderItem>
        </Children></BinderItem>
      </Children></BinderItem></Binder></ScrivenerProject>)");
    package.write_older_text("10", mac_rtf({"Before it all."}));
    package.write_older_text("30", mac_rtf({"First."}));
    package.write_older_text("40", mac_rtf({" "}));
    package.write_older_text("50", mac_rtf({"Second."}));
    package.write_older_text("51", mac_rtf({"Third."}));

    auto parsed = parse(package.path().string());
    ASSERT_TRUE(parsed) << parsed.error().message;
    std::vector<std::pair<std::optional<std::string>, std::optional<uint32_t>>> chapters;
    // Gathering title and chapter in pairs lets one comparison check count, order and numbering
    // together.
    for (const auto& scene : parsed->scenes) chapters.emplace_back(scene.title, scene.chapter_number);
    // Prologue is 1. Part One has no text of its own and takes no number, so Chapter 1 becomes 2.
    // Chapter 2 has one blank text and one without a file and is passed over, so Chapter 3 becomes
    // 3 for both its scenes.
    const std::vector<std::pair<std::optional<std::string>, std::optional<uint32_t>>> expected = {
        {"P", 1}, {"A", 2}, {"B", 3}, {"C", 3}};
    EXPECT_EQ(chapters, expected);
}

// An empty project is a success, not an error. The draft here has no Children element at all, and
// the self-closed Author must read the same as a missing one.
TEST(ScrivenerReaderTest, ProjectWithoutDraftOrCharactersIsEmpty) {
    TempDir temp;
    ScrivenerPackageBuilder package(temp.path() / "Notes.scriv");
    package.write_binder(R"(<ScrivenerProject><Binder>
        <BinderItem UUID="R" Type="ResearchFolder"><Title>Research</Title></BinderItem>
        <BinderItem UUID="D" Type="DraftFolder"/>
      </Binder><Author/></ScrivenerProject>)");

    auto parsed = parse(package.path().string());
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_TRUE(parsed->scenes.empty());
    EXPECT_TRUE(parsed->character_sheets.empty());
    EXPECT_EQ(parsed->full_text, "");
    EXPECT_EQ(parsed->author, std::nullopt);
}

// The smallest binder that makes the reader open a text: one scene with the UUID S, whose files
// the failure cases place under Files/Data/S.
std::string binder_with_one_scene() {
    return R"(<ScrivenerProject><Binder><BinderItem UUID="D" Type="DraftFolder"><Children>)"
           R"(<BinderItem UUID="S" Type="Text"><Title>S</Title></BinderItem></Children></BinderItem></Binder>)"
           R"(</ScrivenerProject>)";
}

// A file that claims `bytes` without holding them on disk, as a sparse file does.
void write_sparse_file(const std::filesystem::path& path, uintmax_t bytes) {
    // The file must exist before resize_file can grow it. Unqualified, testing means
    // pelmora::testing in this namespace, which is why GoogleTest's own is written with leading
    // colons.
    testing::write_test_file(path, "");
    std::filesystem::resize_file(path, bytes);
}

// The wide type matters: 3072 MiB is 3,221,225,472 bytes, more than a 32-bit signed int can hold.
constexpr uintmax_t kMiB = 1u << 20;

// Each row builds a package (or leaves the path empty) and expects the exact
// error text, "{package}" standing for the package path, or only its start
// where the XML reader's own words follow.
struct FailureCase {
    // Used in failure output and, with other characters turned into underscores, as the test's
    // suffix. Names must therefore stay distinct after that change.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes through the path.
    void (*build)(const std::filesystem::path& package);
    std::string expected;
    bool whole_text = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

const FailureCase kFailureCases[] = {
    {"path that does not exist", [](const std::filesystem::path&) {},
     "{package} is not a directory — only .scriv packages (macOS) are supported"},
    {"plain file named like a package",
     [](const std::filesystem::path& package) { testing::write_test_file(package, "not a folder"); },
     "{package} is not a directory — only .scriv packages (macOS) are supported"},
    {"package without a binder file",
     [](const std::filesystem::path& package) {
         // The package has content and two near misses: a file named just .scrivx, which has no
         // stem, and a backup with a further extension. Neither may be taken for the binder.
         testing::write_test_file(package / "Files" / "Data" / "X" / "content.rtf", "{}");
         testing::write_test_file(package / ".scrivx", "<ScrivenerProject/>");
         testing::write_test_file(package / "Novel.scrivx.bak", "<ScrivenerProject/>");
     },
     "No .scrivx file found in {package}"},
    {"malformed binder XML",
     [](const std::filesystem::path& package) {
         ScrivenerPackageBuilder(package).write_binder(
             "<ScrivenerProject>\n<Binder>\n<BinderItem UUID=\"A\"><Title>x</Binder>");
     },
     "XML error at line 3: Opening and ending tag mismatch", false},
    {"undefined entity in a title",
     [](const std::filesystem::path& package) {
         // XML itself predefines five entities, and nbsp, known from HTML, is not among them.
         ScrivenerPackageBuilder(package).write_binder(
             "<ScrivenerProject><Binder><BinderItem UUID=\"A\"><Title>a&nbsp;b</Title></BinderItem></Binder>"
             "</ScrivenerProject>");
     },
     "XML error at line 1: Entity 'nbsp' not defined"},
    {"binder item with more attributes than any project needs",
     [](const std::filesystem::path& package) {
         // The names are numbered so that no attribute is a duplicate, which would be another
         // error. With the UUID the item has 1001, far past 256.
         std::string attributes;
         for (int index = 0; index < 1000; ++index) attributes += " a" + std::to_string(index) + "='1'";
         ScrivenerPackageBuilder(package).write_binder("<ScrivenerProject>\n<Binder><BinderItem UUID=\"A\"" +
                                                       attributes + "/></Binder></ScrivenerProject>");
     },
     "XML error at line 2: an element with more than 256 attributes"},
    {"binder that is not UTF-8",
     [](const std::filesystem::path& package) {
         // A lone E9 byte is é in Latin-1, but in UTF-8 it opens a three-byte sequence that the
         // following bracket does not continue. That bracket also ends the C++ hex escape, since
         // it is no hex digit.
         ScrivenerPackageBuilder(package).write_binder("<ScrivenerProject>\xE9</ScrivenerProject>");
     },
     "{package}/Novel.scrivx is not valid UTF-8 text"},
    {"scene text that is not UTF-8",
     [](const std::filesystem::path& package) {
         ScrivenerPackageBuilder builder(package);
         // The binder is valid here, so the error has to come from the scene's file and name it.
         builder.write_binder(binder_with_one_scene());
         builder.write_newer_text("S", "{\\rtf1 caf\xE9}");
     },
     "{package}/Files/Data/S/content.rtf is not valid UTF-8 text"},
    // Sizes are checked before reading: none of these files is read.
    {"binder that claims gigabytes",
     [](const std::filesystem::path& package) { write_sparse_file(package / "Novel.scrivx", 3072 * kMiB); },
     "{package}/Novel.scrivx is too large to import: 3072 MiB, more than the 64 MiB a Scrivener binder file may "
     "have"},
    {"scene text just past the limit of one text",
     [](const std::filesystem::path& package) {
         ScrivenerPackageBuilder(package).write_binder(binder_with_one_scene());
         // One byte past 64 MiB is reported as 65 MiB: sizes are rounded up, or the message would
         // call 64 MiB more than 64 MiB.
         write_sparse_file(package / "Files" / "Data" / "S" / "content.rtf", 64 * kMiB + 1);
     },
     "{package}/Files/Data/S/content.rtf is too large to import: 65 MiB, more than the 64 MiB one text of a "
     "Scrivener project may have"},
    {"synopsis that claims a gigabyte",
     [](const std::filesystem::path& package) {
         ScrivenerPackageBuilder builder(package);
         builder.write_binder(binder_with_one_scene());
         // The scene's own text has to be readable and not blank, so that the synopsis is what
         // fails.
         builder.write_newer_text("S", "{\\rtf1 Mara waits.}");
         write_sparse_file(package / "Files" / "Data" / "S" / "synopsis.txt", 1024 * kMiB);
     },
     "{package}/Files/Data/S/synopsis.txt is too large to import: 1024 MiB, more than the 64 MiB one text of a "
     "Scrivener project may have"},
};

class ScrivenerFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ScrivenerFailureTest, FailsWithItsText) {
    TempDir temp;
    // Nothing is created at this path yet; the row's build function decides whether it becomes a
    // folder, a plain file or stays absent.
    const std::filesystem::path package = temp.path() / "Broken.scriv";
    GetParam().build(package);

    auto parsed = parse(package.string());
    ASSERT_FALSE(parsed);
    std::string expected = GetParam().expected;
    // Replaces the first placeholder, and no row has more than one. Rows about XML errors have
    // none and keep their text as it is.
    if (const size_t slot = expected.find("{package}"); slot != std::string::npos) {
        expected.replace(slot, std::string_view("{package}").size(), package.string());
    }
    if (GetParam().whole_text) {
        EXPECT_EQ(parsed.error().message, expected);
    } else {
        // If the message is shorter than the expected start, substr returns what there is and the
        // comparison fails normally.
        EXPECT_EQ(parsed.error().message.substr(0, expected.size()), expected) << parsed.error().message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrivenerFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 // GoogleTest accepts letters, digits and underscores here, so
                                 // "binder that is not UTF-8" ends in UTF_8. The cast is needed
                                 // because isalnum is undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// Every text read counts, sheets and synopses too; the file that passes the
// package's total is named, whatever its own size.
TEST(ScrivenerReaderTest, TheProjectsTextsTogetherHaveALimit) {
    // Tiny limits keep the files small. Each text written below stays under 64 bytes, so the
    // package total of 160 is the one limit that can be passed.
    const PackageLimits limits{.binder_bytes = 4096, .text_file_bytes = 64, .package_text_bytes = 160};
    const std::string text = "{\\rtf1 Thirty-two bytes of text}";  // 32 bytes
    // The sums below rest on this length, so an edit to the text should fail here first.
    ASSERT_EQ(text.size(), 32u);
    TempDir temp;
    ScrivenerPackageBuilder package(temp.path() / "Long.scriv");
    package.write_binder(
        R"(<ScrivenerProject><Binder><BinderItem UUID="D" Type="DraftFolder"><Children>)"
        R"(<BinderItem UUID="A" Type="Text"><Title>A</Title></BinderItem>)"
        R"(<BinderItem UUID="B" Type="Text"><Title>B</Title></BinderItem></Children></BinderItem>)"
        R"(<BinderItem UUID="F" Type="Folder"><Title>Characters</Title><Children>)"
        R"(<BinderItem UUID="M" Type="Text"><Title>Mara</Title></BinderItem></Children></BinderItem>)"
        R"(</Binder></ScrivenerProject>)");
    for (const char* id : {"A", "B", "M"}) package.write_newer_text(id, text);
    package.write_newer_synopsis("A", std::string(32, 's'));

    // 128 bytes in all.
    auto parsed = parse(package.path().string(), limits);
    ASSERT_TRUE(parsed) << parsed.error().message;
    // Mara's text lies outside the draft, so it counts toward the total without being a scene.
    EXPECT_EQ(parsed->scenes.size(), 2u);

    // Now 168, and the last one read (B's synopsis) passes 160.
    package.write_newer_synopsis("B", std::string(40, 's'));
    // The total starts afresh with each call. The 128 bytes from before are read again, and 40
    // more make 168.
    parsed = parse(package.path().string(), limits);
    ASSERT_FALSE(parsed);
    // The file named shows the order: Mara's sheet must already be counted, or B's synopsis would
    // reach just 136. The 160-byte limit appears as 1 MiB because it is rounded up to whole MiB.
    EXPECT_EQ(parsed.error().message, package.path().string() +
                                          "/Files/Data/B/synopsis.txt cannot be imported: with it the project's "
                                          "texts pass 1 MiB, more than a manuscript may have");
}

TEST(ScrivenerReaderTest, UnreadableSceneTextFailsWithTheSystemMessage) {
    // Root reads files whatever their permissions.
    if (rerun_as_ordinary_user()) return;
    TempDir temp;
    ScrivenerPackageBuilder package(temp.path() / "Locked.scriv");
    package.write_binder(binder_with_one_scene());
    package.write_newer_text("S", mac_rtf({"Text."}));
    // The file still exists but cannot be opened. Unlike a text that was never written, which is
    // skipped, this has to stop the import, or a scene would vanish without a word.
    std::filesystem::permissions(package.newer_text_path("S"), std::filesystem::perms::none);

    auto parsed = parse(package.path().string());
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message, package.newer_text_path("S").string() + ": Permission denied");
}

}  // namespace
}  // namespace pelmora::parser::scrivener
