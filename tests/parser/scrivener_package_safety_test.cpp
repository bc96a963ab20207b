// The reader never leaves the package: ids that are paths, links that point
// out or loop, and FIFOs in place of texts are all left unread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "parser/scrivener/scrivener_reader.hpp"
#include "scrivener_package_builder.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::parser::scrivener {
namespace {

using ::pelmora::testing::mac_rtf;
using ::pelmora::testing::ScrivenerPackageBuilder;
using ::pelmora::testing::TempDir;
namespace fs = std::filesystem;

// Each test builds a package in which an id, a link or a FIFO could lead the reader astray, parses
// it under a time limit and looks for traces of text that lies outside. The outside files carry
// the word SENTINEL, and some also role and alias labels, so a leak would show in the scenes or in
// the character sheets. The result has two layers: the outer optional is empty when the reader
// blocked, and the inner Expected holds the manuscript or the error. The limit only bounds a
// blocked run; a normal one returns as soon as parsing ends.
constexpr auto kReadLimit = std::chrono::seconds(20);

// Parses on its own thread so that a reader blocked on a FIFO fails the test
// instead of hanging it. A blocked thread is left behind on purpose.
std::optional<Expected<parser::ParsedManuscript>> parse_within_limit(const fs::path& package) {
    // The detached thread shares ownership of the task, which therefore outlives this function
    // when the limit runs out. The path is captured as a copy for the same reason.
    auto task = std::make_shared<std::packaged_task<Expected<parser::ParsedManuscript>()>>(
        [path = package.string()] { return parse(path); });
    auto result = task->get_future();
    // The thread must be detached, as destroying a joinable std::thread ends the program. A future
    // taken from a packaged_task, unlike one from std::async, doesn't wait in its destructor, so
    // returning early works.
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(kReadLimit) != std::future_status::ready) return std::nullopt;
    return result.get();
}

// Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
// here ever does. A failed assertion leaves only this helper, not the test that called it.
void make_fifo(const fs::path& path) {
    fs::create_directories(path.parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// Builds a binder with a draft folder and a characters folder, whose own ids are 0 and 9. The
// attribute is "UUID" for the newer layout and "ID" for the older one. Ids go into the XML
// unescaped, so they mustn't contain quotes, ampersands or angle brackets.
std::string binder_with_items(const std::string& id_attribute, const std::vector<std::string>& draft_ids,
                              const std::vector<std::string>& sheet_ids) {
    std::string xml = "<ScrivenerProject><Binder><BinderItem " + id_attribute + "=\"0\" Type=\"DraftFolder\"><Children>";
    for (const std::string& id : draft_ids) {
        xml += "<BinderItem " + id_attribute + "=\"" + id + "\" Type=\"Text\"><Title>t</Title></BinderItem>";
    }
    xml += "</Children></BinderItem><BinderItem " + id_attribute +
           "=\"9\" Type=\"Folder\"><Title>Characters</Title><Children>";
    for (const std::string& id : sheet_ids) {
        xml += "<BinderItem " + id_attribute + "=\"" + id + "\" Type=\"Text\"><Title>Someone</Title></BinderItem>";
    }
    return xml + "</Children></BinderItem></Binder></ScrivenerProject>";
}

// Checks both ways in which outside text could surface: as scene text, or as a role or alias read
// from a sheet.
void expect_nothing_leaked(const parser::ParsedManuscript& parsed) {
    EXPECT_EQ(parsed.full_text.find("SENTINEL"), std::string::npos) << parsed.full_text;
    for (const auto& sheet : parsed.character_sheets) {
        EXPECT_EQ(sheet.role, std::nullopt) << sheet.name;
        EXPECT_EQ(sheet.aliases, std::nullopt) << sheet.name;
    }
}

TEST(ScrivenerPackageSafetyTest, NewerLayoutReadsNothingOutsideThePackage) {
    TempDir temp;
    const fs::path outside = temp.path() / "outside";
    // The labels are there because a sheet's text isn't checked directly: if the file were read as
    // a sheet, they would fill its role and aliases.
    const std::string sentinel = mac_rtf({"SENTINEL", "Role: leaked", "aka: leaked"});
    testing::write_test_file(outside / "content.rtf", sentinel);

    ScrivenerPackageBuilder package(temp.path() / "Safe.scriv");
    const fs::path data = package.path() / "Files" / "Data";
    package.write_newer_text("GOOD", mac_rtf({"Kept."}));
    // Puts the FIFO beside a readable text, so the scene must be kept while its synopsis is left
    // out.
    make_fifo(data / "GOOD" / "synopsis.txt");
    make_fifo(data / "FIFO" / "content.rtf");
    fs::create_directories(data / "SELF-LINK");
    // The target is relative to the link's own folder, so the link points at itself and never
    // resolves.
    fs::create_symlink("content.rtf", data / "SELF-LINK" / "content.rtf");
    fs::create_symlink("LOOP", data / "LOOP");
    fs::create_directories(data / "LINK-OUT");
    fs::create_symlink(outside / "content.rtf", data / "LINK-OUT" / "content.rtf");
    fs::create_symlink(outside, data / "DIR-OUT");
    // From Files/Data, three steps up reach the temporary folder that holds both the package and
    // "outside".
    fs::create_symlink("../../../outside", data / "RELATIVE-OUT");

    // The first id, joined to Files/Data, leads to the outside folder, as does the one that starts
    // in GOOD and climbs four levels. An absolute id would replace the whole base path if joined
    // with the / operator of std::filesystem. The names in capitals after it match the FIFO and
    // the links made above.
    const std::vector<std::string> hostile_ids = {
        "../../../outside", outside.string(), "..", "../../..", "GOOD/../../../../outside",
        "FIFO", "SELF-LINK", "LOOP", "LINK-OUT", "DIR-OUT", "RELATIVE-OUT"};
    std::vector<std::string> draft_ids = hostile_ids;
    // GOOD becomes the third draft item, and the scene number checked below depends on that
    // position.
    draft_ids.insert(draft_ids.begin() + 2, "GOOD");
    package.write_binder(binder_with_items("UUID", draft_ids, hostile_ids));

    auto parsed = parse_within_limit(package.path());
    ASSERT_TRUE(parsed.has_value()) << "the reader blocked";
    ASSERT_TRUE(*parsed) << parsed->error().message;
    const auto& manuscript = **parsed;
    ASSERT_EQ(manuscript.scenes.size(), 1u);
    EXPECT_EQ(manuscript.scenes[0].content, "Kept.");
    // The two unreadable items before it still use up numbers 1 and 2, although they give no
    // scenes.
    EXPECT_EQ(manuscript.scenes[0].scene_number, 3u);
    EXPECT_EQ(manuscript.scenes[0].synopsis, std::nullopt);
    // A sheet is kept for each id even when its text can't be read; it then has a name but neither
    // role nor aliases.
    EXPECT_EQ(manuscript.character_sheets.size(), hostile_ids.size());
    expect_nothing_leaked(manuscript);
}

// In this layout the id is a file name without its ending, so the outside file sits directly in
// the temporary folder as outside.rtf, where "../../../outside" plus ".rtf" leads from Files/Docs.
TEST(ScrivenerPackageSafetyTest, OlderLayoutReadsNothingOutsideThePackage) {
    TempDir temp;
    testing::write_test_file(temp.path() / "outside.rtf", mac_rtf({"SENTINEL", "Role: leaked"}));
    ScrivenerPackageBuilder package(temp.path() / "Old.scriv");
    package.write_older_text("1", mac_rtf({"Kept."}));
    const fs::path docs = package.path() / "Files" / "Docs";
    make_fifo(docs / "2.rtf");
    fs::create_symlink(temp.path() / "outside.rtf", docs / "3.rtf");

    const std::vector<std::string> hostile_ids = {"../../../outside", (temp.path() / "outside").string(), "2", "3"};
    std::vector<std::string> draft_ids = hostile_ids;
    // The readable text comes last, so the reader has to get past every refused one to reach it.
    draft_ids.push_back("1");
    package.write_binder(binder_with_items("ID", draft_ids, hostile_ids));

    auto parsed = parse_within_limit(package.path());
    ASSERT_TRUE(parsed.has_value()) << "the reader blocked";
    ASSERT_TRUE(*parsed) << parsed->error().message;
    ASSERT_EQ((*parsed)->scenes.size(), 1u);
    EXPECT_EQ((*parsed)->scenes[0].content, "Kept.");
    expect_nothing_leaked(**parsed);
}

// Without its binder file a package can't be read at all, so this is an error and not a skipped
// text.
TEST(ScrivenerPackageSafetyTest, BinderFileThatIsAFifoFailsWithoutBlocking) {
    TempDir temp;
    const fs::path package = temp.path() / "Fifo.scriv";
    make_fifo(package / "Fifo.scrivx");

    auto parsed = parse_within_limit(package);
    ASSERT_TRUE(parsed.has_value()) << "the reader blocked";
    ASSERT_FALSE(*parsed);
    EXPECT_EQ(parsed->error().message, (package / "Fifo.scrivx").string() + " is not a regular file");
}

TEST(ScrivenerPackageSafetyTest, BinderFileLinkedFromOutsideIsNotRead) {
    TempDir temp;
    // The linked file is a well-formed binder, so the failure can only come from its being a link.
    testing::write_test_file(temp.path() / "elsewhere.scrivx", binder_with_items("UUID", {}, {}));
    const fs::path package = temp.path() / "Linked.scriv";
    fs::create_directories(package);
    fs::create_symlink(temp.path() / "elsewhere.scrivx", package / "Linked.scrivx");

    auto parsed = parse_within_limit(package);
    ASSERT_TRUE(parsed.has_value()) << "the reader blocked";
    ASSERT_FALSE(*parsed);
    EXPECT_EQ(parsed->error().message, (package / "Linked.scrivx").string() + " is not a regular file");
}

// The id is an ordinary name and the text exists behind the link, so only the check on the Data
// folder itself keeps it out. Parsing still succeeds, with no scenes.
TEST(ScrivenerPackageSafetyTest, DataFolderThatIsALinkIsNotTheNewerLayout) {
    TempDir temp;
    testing::write_test_file(temp.path() / "outside" / "A" / "content.rtf", mac_rtf({"SENTINEL"}));
    ScrivenerPackageBuilder package(temp.path() / "Linked.scriv");
    fs::create_directories(package.path() / "Files");
    fs::create_symlink(temp.path() / "outside", package.path() / "Files" / "Data");
    package.write_binder(binder_with_items("UUID", {"A"}, {}));

    auto parsed = parse_within_limit(package.path());
    ASSERT_TRUE(parsed.has_value()) << "the reader blocked";
    ASSERT_TRUE(*parsed) << parsed->error().message;
    EXPECT_TRUE((*parsed)->scenes.empty());
}

// The document type declares an external entity that points at a real file, and uses it in a title
// and as the whole author.
TEST(ScrivenerPackageSafetyTest, BinderEntitiesFetchNothing) {
    TempDir temp;
    const fs::path sentinel = temp.path() / "sentinel.txt";
    testing::write_test_file(sentinel, "SENTINEL");
    ScrivenerPackageBuilder package(temp.path() / "Entities.scriv");
    package.write_binder("<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY outside SYSTEM \"file://" + sentinel.string() +
                         "\">]>\n<ScrivenerProject><Binder><BinderItem UUID=\"F\" Type=\"Folder\">"
                         "<Title>Characters</Title><Children><BinderItem UUID=\"C\" Type=\"Text\">"
                         "<Title>Anna&outside;</Title></BinderItem></Children></BinderItem></Binder>"
                         "<Author>&outside;</Author></ScrivenerProject>");

    auto parsed = parse_within_limit(package.path());
    ASSERT_TRUE(parsed.has_value()) << "the reader blocked";
    ASSERT_TRUE(*parsed) << parsed->error().message;
    ASSERT_EQ((*parsed)->character_sheets.size(), 1u);
    // The entity adds nothing, and the text written beside it is kept.
    EXPECT_EQ((*parsed)->character_sheets[0].name, "Anna");
    // With the entity left out the author element is empty, which counts as no author.
    EXPECT_EQ((*parsed)->author, std::nullopt);
}

}  // namespace
}  // namespace pelmora::parser::scrivener
