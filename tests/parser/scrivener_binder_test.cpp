// The binder file as a flat list, and the selections made from it: draft
// scenes with their chapter and scene numbers, and the characters folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "parser/scrivener/binder_items.hpp"
#include "parser/scrivener/binder_selection.hpp"

namespace pelmora::parser::scrivener {
namespace {

// Binder XML is first flattened into a list in document order, where each item names its parent by
// id, and the selections then work on that list alone. The tests follow the same split: the XML
// ones check ids, titles, parents and the author, while the selection ones build the flat list by
// hand and need no XML. Scene numbering and the characters folder both depend on the order of the
// list as well as on the parent ids.
TEST(ScrivenerBinderTest, FlattensItemsInDocumentOrder) {
    const std::string binder = R"(<?xml version="1.0"?>
<ScrivenerProject>
  <Binder>
    <BinderItem UUID="A" Type="DraftFolder">
      <Title>Draft &amp; more</Title>
      <Children>
        <BinderItem UUID="B" Type="Text">
          <Title>  Line
            one &#x2014; two  </Title>
          <Synopsis>First<![CDATA[ignored]]> part</Synopsis>
        </BinderItem>
        <BinderItem UUID="SELF-CLOSED" Type="Text"/>
        <BinderItem Type="Folder"><Title/></BinderItem>
      </Children>
    </BinderItem>
    <BinderItem ID="not-the-uuid"><Title>Top</Title></BinderItem>
  </Binder>
  <Title>Outside any item</Title>
</ScrivenerProject>)";

    // The second argument names the attribute that holds the id, which is why the last item, with
    // only an ID attribute, comes back with an empty id.
    auto items = collect_flat(binder, "UUID");
    ASSERT_TRUE(items) << items.error().message;
    // The four are A, B, the folder without an id, and Top. The title outside the binder adds
    // nothing.
    ASSERT_EQ(items->size(), 4u);

    EXPECT_EQ((*items)[0].id, "A");
    EXPECT_EQ((*items)[0].item_type, "DraftFolder");
    EXPECT_EQ((*items)[0].title, "Draft & more");
    EXPECT_EQ((*items)[0].parent_id, std::nullopt);

    EXPECT_EQ((*items)[1].id, "B");
    // Only the ends are trimmed; the line feed and the indentation inside the title stay as they
    // were written.
    EXPECT_EQ((*items)[1].title, "Line\n            one — two");
    EXPECT_EQ((*items)[1].parent_id, "A");
    // The CDATA text is dropped and the pieces around it are trimmed one by one before they are
    // joined, so the space before "part" is lost too.
    EXPECT_EQ((*items)[1].synopsis, "Firstpart");

    // The self-closed item is not an item; the one without an id still is.
    EXPECT_EQ((*items)[2].id, "");
    EXPECT_EQ((*items)[2].item_type, "Folder");
    EXPECT_EQ((*items)[2].parent_id, "A");
    // A missing Synopsis element gives no value rather than an empty string.
    EXPECT_EQ((*items)[2].synopsis, std::nullopt);

    EXPECT_EQ((*items)[3].id, "");
    EXPECT_EQ((*items)[3].item_type, "");
    EXPECT_EQ((*items)[3].title, "Top");
    EXPECT_EQ((*items)[3].parent_id, std::nullopt);
}

TEST(ScrivenerBinderTest, ReadsTheFirstAuthor) {
    // The text of the nested element is included, and each piece is trimmed before joining, hence
    // no space in "AnaMaría".
    EXPECT_EQ(read_author("<P><Author> Ana <B>María</B> </Author><Author>Second</Author></P>"), "AnaMaría");
    // An author of only white space counts as no author.
    EXPECT_EQ(read_author("<P><Author>  </Author></P>"), std::nullopt);
    EXPECT_EQ(read_author("<P><Title>No author</Title></P>"), std::nullopt);
    // An undeclared entity makes the XML malformed, and the "a" read before it must not be
    // returned as the author.
    EXPECT_EQ(read_author("<P><Author>a&bogus;</Author></P>"), std::nullopt);
}

// Leaves the last field empty and, by default, the parent too, which puts the item at the top
// level.
FlatItem item(std::string id, std::string type, std::string title, std::optional<std::string> parent = std::nullopt) {
    return FlatItem{std::move(id), std::move(type), std::move(title), std::move(parent), std::nullopt};
}

// Holds just the fields the numbering test compares, so that titles and other details don't have
// to be spelled out in its table.
struct NumberedScene {
    std::string id;
    std::optional<uint32_t> chapter_number;
    std::optional<uint32_t> scene_number;
    bool operator==(const NumberedScene&) const = default;
};

// GoogleTest prints mismatches with this. T3 shows as "T3 ch 2 sc 1", and a missing number as "-".
std::ostream& operator<<(std::ostream& out, const NumberedScene& scene) {
    return out << scene.id << " ch " << (scene.chapter_number ? std::to_string(*scene.chapter_number) : "-")
               << " sc " << (scene.scene_number ? std::to_string(*scene.scene_number) : "-");
}

std::vector<NumberedScene> numbered(const std::vector<BinderItem>& items) {
    std::vector<NumberedScene> scenes;
    for (const BinderItem& binder_item : items) {
        scenes.push_back({binder_item.id, binder_item.chapter_number, binder_item.scene_number});
    }
    return scenes;
}

// The list mixes folders, texts and an image at several depths, so that the chapter count and the
// scene count are each put to the test.
TEST(ScrivenerBinderTest, NumbersDraftScenesByTheFoldersAroundThem) {
    const std::vector<FlatItem> items = {
        item("R", "ResearchFolder", "Research"),
        item("R1", "Text", "Not in the draft", "R"),
        item("D", "DraftFolder", "Draft"),
        item("T1", "Text", "Prologue", "D"),
        item("T2", "Text", "Prologue 2", "D"),
        item("P", "Folder", "Part One", "D"),
        item("C", "Folder", "Chapter 1", "P"),
        item("T3", "Text", "  Scene  ", "C"),
        item("T3a", "Text", "Nested under a text", "T3"),
        item("X", "Image", "Map", "C"),
        item("T4", "Text", "Under an image", "X"),
        item("E", "Folder", "Empty chapter", "D"),
        item("F", "Folder", "Last", "D"),
        item("T5", "Text", "Last scene", "F"),
        item("D2", "DraftFolder", "A second draft"),
        item("T6", "Text", "Not read", "D2"),
    };
    // Each folder inside the draft takes the next chapter number, even one with no scenes: P is 1,
    // C is 2, E is 3 and F is 4, so T5 lands in chapter 4. T1 and T2 come before any folder and
    // have no chapter, yet are still numbered as scenes. The image X is not a scene, but T4 under
    // it is and becomes scene 3 of chapter 2. Nothing from the research folder or the second draft
    // appears.
    const std::vector<NumberedScene> expected = {
        {"T1", std::nullopt, 1}, {"T2", std::nullopt, 2}, {"T3", 2, 1}, {"T3a", 2, 2},
        {"T4", 2, 3},            {"T5", 4, 1},
    };
    const auto selected = select_draft_items(items);
    EXPECT_EQ(numbered(selected), expected);
    // T3 was given the title "  Scene  ", so this checks that the selection trims titles.
    EXPECT_EQ(selected[2].title, "Scene");
}

TEST(ScrivenerBinderTest, FindsTheCharactersFolderByItsName) {
    struct Row {
        const char* folder_title;
        bool is_characters_folder;
    };
    // The title has to match as a whole, whatever its case, so "Characters list" is refused
    // although it begins with a known name.
    const Row rows[] = {
        {"Characters", true}, {"CHARACTERS", true}, {"Personnages", true}, {"Персонажи", true},
        {"登場人物", true},   {"인물", true},       {"Cast", false},       {"Characters list", false},
    };
    for (const Row& row : rows) {
        // Only A qualifies: B has a blank title, S is a folder, C sits one level too deep and G is
        // an image.
        const std::vector<FlatItem> items = {
            item("F", "Folder", row.folder_title),
            item("A", "Text", " Anna ", "F"),
            item("B", "Text", "  ", "F"),
            item("S", "Folder", "Minor", "F"),
            item("C", "Text", "Nested", "S"),
            item("G", "Image", "Portrait", "F"),
        };
        const auto sheets = select_character_items(items);
        if (!row.is_characters_folder) {
            EXPECT_TRUE(sheets.empty()) << row.folder_title;
            continue;
        }
        ASSERT_EQ(sheets.size(), 1u) << row.folder_title;
        EXPECT_EQ(sheets[0].id, "A");
        EXPECT_EQ(sheets[0].title, "Anna");
    }
}

TEST(ScrivenerBinderTest, TheFirstCharactersFolderWins) {
    // The list order decides. F1 comes before F2, so Bruno is left out rather than merged in.
    const std::vector<FlatItem> items = {
        item("T", "Text", "Characters"),  // a text, not a folder
        item("F1", "Folder", "characters"),
        item("A", "Text", "Anna", "F1"),
        item("F2", "Folder", "Characters"),
        item("B", "Text", "Bruno", "F2"),
    };
    const auto sheets = select_character_items(items);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].title, "Anna");
}

}  // namespace
}  // namespace pelmora::parser::scrivener
