// import_manuscript through the real dispatcher: every written column, the
// stored copy, and what a failed import leaves behind (nothing).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "common/file_descriptor.hpp"
#include "db/open_store.hpp"
#include "db/statement.hpp"
#include "support/core_fixture.hpp"
#include "support/manuscript_fixtures.hpp"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::call_command;

// Reads every row of `sql` as a list of column texts ("NULL" for null).
std::vector<std::vector<std::string>> rows_of(CoreState& core, const std::string& sql) {
    // The lock stays held until this function returns, so a caller hands back its own hold on the
    // connection first, as the trigger test does with its inner block.
    auto connection = core.db.connection.lock();
    auto statement = Statement::prepare((*connection)->get(), sql);
    EXPECT_TRUE(statement.has_value()) << sql;
    std::vector<std::vector<std::string>> rows;
    while (*statement->step() == StepResult::Row) {
        std::vector<std::string> row;
        for (int index = 0; index < statement->column_count(); ++index) {
            // A null and the stored text "NULL" look the same here. Queries that must tell them
            // apart select quote(column), which puts text in single quotes and leaves a null bare.
            row.push_back(statement->column_kind(index) == ColumnKind::Null ? "NULL"
                                                                             : statement->column_text(index));
        }
        rows.push_back(row);
    }
    return rows;
}

// Going through the JSON library escapes quotes and backslashes in the path. Its dump() throws on
// bytes that are not UTF-8, so the path given here has to be valid UTF-8.
std::string import_args(const fs::path& path) { return Json{{"filePath", path.string()}}.dump(); }

// Lists bare entry names, dot files included, so a leftover ".partial" copy would show up as well.
// A folder that was never created counts as empty. Directory order is unspecified, so callers
// compare at most one entry.
std::vector<fs::path> stored_copies(const testing::StartedCore& started) {
    std::vector<fs::path> entries;
    auto folder = started.core->app.data_dir / "manuscripts";
    if (!fs::exists(folder)) return entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().filename());
    return entries;
}

// Three Heading1 paragraphs open three chapters, and the unstyled "Scene 2" line splits the first
// one, which gives four scenes. The scene, dialogue and confidence numbers expected below are
// counted from this text, so an edit here changes them.
const std::vector<testing::DocxParagraph> kNovel = {
    {"Chapter 1", "Heading1"},
    {"Anna met Ben at the station, and later Ben saw Anna again.", ""},
    {"Anna said nothing for a while.", ""},
    {"Scene 2", ""},
    {"Ben said goodbye, then Anna waved at Ben from the platform.", ""},
    {"Chapter 2", "Heading1"},
    {"Anna said she would wait for Ben until Tuesday.", ""},
    {"Ben said he would come back, and Anna smiled.", ""},
    {"Chapter 3", "Heading1"},
    {"Anna said goodbye to everyone on the platform.", ""},
};

// Compares one import in three places: the command's reply, the stored file, and the rows read
// straight from the tables.
TEST(ImportCommand, DocxImportWritesEveryColumn) {
    auto started = testing::start_core();
    auto& core = *started->core;
    testing::sign_in_as(core, "writer-1");
    testing::TempDir source;
    auto path = source.path() / "The Station.docx";
    testing::write_docx(path, kNovel);

    auto reply = call_command(core, "import_manuscript", import_args(path));
    ASSERT_TRUE(reply.ok) << reply.body;
    auto manuscript = Json::parse(reply.body);
    const std::string id = manuscript["id"];
    EXPECT_EQ(manuscript["title"], "The Station");
    EXPECT_EQ(manuscript["author"], nullptr);
    EXPECT_EQ(manuscript["file_format"], "docx");
    EXPECT_EQ(manuscript["file_path"], (core.app.data_dir / "manuscripts" / (id + ".docx")).string());
    EXPECT_EQ(manuscript["language_code"], "en");
    EXPECT_EQ(manuscript["narrator_name"], nullptr);
    // A fresh import carries one timestamp in both fields; the characters' extracted_at is held to
    // the same value further down.
    EXPECT_EQ(manuscript["imported_at"], manuscript["last_modified_at"]);
    EXPECT_EQ(manuscript["version_hash"].get<std::string>().size(), 64u);
    // The stored copy is the file itself, under its final name only.
    EXPECT_EQ(stored_copies(*started), std::vector<fs::path>{id + ".docx"});
    EXPECT_EQ(fs::file_size(manuscript["file_path"].get<std::string>()), fs::file_size(path));

    // The reply is exactly what the store now lists for this user.
    auto listed = call_command(core, "get_manuscripts");
    ASSERT_TRUE(listed.ok);
    EXPECT_EQ(Json::parse(listed.body), Json::array({manuscript}));
    EXPECT_EQ(rows_of(core, "SELECT user_sub FROM manuscripts"), (std::vector<std::vector<std::string>>{{"writer-1"}}));

    // The position column runs on through the whole manuscript, from 0 to 3, while scene_number
    // starts again at 1 in each chapter. That makes position the one column that sorts the scenes
    // in reading order.
    auto scenes = rows_of(core,
                          "SELECT chapter_number, scene_number, position, title, content_preview, word_count, "
                          "quote(location), quote(timeline_marker), quote(synopsis), content FROM scenes "
                          "ORDER BY position");
    // The empty strings for content_preview, word_count and content are placeholders. The loop
    // below skips those three columns here and checks them by other means.
    const std::vector<std::vector<std::string>> expected_scenes = {
        {"1", "1", "0", "Chapter 1", "", "", "NULL", "NULL", "NULL", ""},
        {"1", "2", "1", "Scene 2", "", "", "NULL", "NULL", "NULL", ""},
        {"2", "1", "2", "Chapter 2", "", "", "NULL", "NULL", "NULL", ""},
        {"3", "1", "3", "Chapter 3", "", "", "NULL", "NULL", "NULL", ""},
    };
    // This has to stop the test on a mismatch, because the loop uses the index of a returned row
    // to read both expected lists.
    ASSERT_EQ(scenes.size(), expected_scenes.size());
    // Paragraphs of a scene are joined by a single newline. Headings and the "Scene 2" line become
    // titles and do not appear in the content.
    const std::vector<std::string> contents = {
        kNovel[1].text + "\n" + kNovel[2].text, kNovel[4].text, kNovel[6].text + "\n" + kNovel[7].text,
        kNovel[9].text};
    int64_t total_words = 0;
    for (size_t index = 0; index < scenes.size(); ++index) {
        for (size_t column : {0, 1, 2, 3, 6, 7, 8}) EXPECT_EQ(scenes[index][column], expected_scenes[index][column]);
        EXPECT_EQ(scenes[index][9], contents[index]);
        EXPECT_EQ(scenes[index][4], contents[index]);  // shorter than the 300-character preview
        total_words += std::stoll(scenes[index][5]);
    }
    // The manuscript's count is the sum over its scenes, so words that stand only in titles are
    // not part of it.
    EXPECT_EQ(manuscript["word_count"], total_words);

    // Anna speaks three times in four scenes and is confirmed; Ben speaks twice
    // in three scenes and awaits review, with excerpts around his name.
    auto characters = rows_of(core,
                              "SELECT canonical_name, nlp_verified, confidence, context_snippets, "
                              "total_appearances, extracted_at, quote(aliases), quote(archetype), "
                              "(SELECT COUNT(*) FROM scene_characters WHERE character_id = characters.id), "
                              "(SELECT position FROM scenes WHERE id = first_scene_id), "
                              "(SELECT position FROM scenes WHERE id = last_scene_id) "
                              "FROM characters ORDER BY canonical_name");
    ASSERT_EQ(characters.size(), 2u);
    const auto& anna = characters[0];
    const auto& ben = characters[1];
    EXPECT_EQ(anna[0], "Anna");
    EXPECT_EQ(anna[1], "1");
    // One dialogue line gives 0.25, two scenes 0.15 and five mentions 0.05; three lines together
    // with four scenes add another 0.2. Anna has all of these, 0.65 in total, which passes the
    // threshold of 0.6.
    EXPECT_EQ(anna[2], "0.65");
    // A confirmed character stores no excerpts; they are kept for names that still await review.
    EXPECT_EQ(anna[3], "NULL");
    EXPECT_EQ(anna[8], "4");
    EXPECT_EQ(anna[9] + "-" + anna[10], "0-3");
    EXPECT_EQ(ben[0], "Ben");
    EXPECT_EQ(ben[1], "0");
    // Two dialogue lines in three scenes miss the further 0.2, so Ben stops at 0.25 + 0.15 + 0.05
    // = 0.45, below the threshold.
    EXPECT_EQ(ben[2], "0.45");
    EXPECT_EQ(ben[8], "3");
    // Ben is absent from chapter 3, so his last scene is the one at position 2, not the
    // manuscript's last.
    EXPECT_EQ(ben[9] + "-" + ben[10], "0-2");
    auto snippets = Json::parse(ben[3]);
    // Ben is named six times, twice in each of his three scenes, yet only three excerpts are
    // stored.
    ASSERT_EQ(snippets.size(), 3u);
    // The first "Ben" spans bytes 9 to 12. Forty bytes before it would pass the start of the text,
    // so the window begins at 0; forty bytes after it end at 52, just behind "Anna ", and the
    // trailing space is trimmed.
    EXPECT_EQ(snippets[0], "Anna met Ben at the station, and later Ben saw Anna");
    for (const auto& character : characters) {
        EXPECT_EQ(character[5], manuscript["imported_at"]) << character[0];
        EXPECT_EQ(character[6], "NULL") << character[0];
        EXPECT_EQ(character[7], "NULL") << character[0];
        // Five mentions are what earns the 0.05 step counted in both confidences above.
        EXPECT_GE(std::stoll(character[4]), 5) << character[0];
    }
}

// Follows a Scrivener package, where character sheets meet names extracted from the prose: one
// sheet is matched by a name in the text, the other is not.
TEST(ImportCommand, ScrivenerImportStoresSheetsSynopsisFreeScenesAndBands) {
    auto started = testing::start_core();
    auto& core = *started->core;
    testing::sign_in_as(core, "writer-1");
    testing::TempDir source;
    auto package = source.path() / "Harbour.scriv";
    testing::ScrivPackage contents;
    // The padding is deliberate: the author has to come back trimmed.
    contents.author = "  Mara Quill ";
    contents.chapters = {
        {"Arrival",
         {{"t1", "Docks", "The ferry came in late. Marguerite said nothing to the captain.\nThen Oskar waved."},
          {"t2", "Market", "Marguerite said the fish smelled odd, and Oskar laughed."}}},
        {"Storm", {{"t3", "Night", "Rain fell on the roofs while Oskar slept and Marguerite wrote letters."}}},
    };
    // The first sheet gives its archetype on a "Role" line and the second on an "Archetype" line.
    // Both end up in the archetype column with a capital first letter, and "Also known as" fills
    // the aliases.
    contents.character_sheets = {
        {"c1", "Marguerite Lenoir", "Role: protagonist\nAlso known as: Maggie"},
        {"c2", "The Captain", "Archetype: mentor"},
    };
    testing::write_scriv(package, contents);

    auto reply = call_command(core, "import_manuscript", import_args(package));
    ASSERT_TRUE(reply.ok) << reply.body;
    auto manuscript = Json::parse(reply.body);
    const std::string id = manuscript["id"];
    EXPECT_EQ(manuscript["title"], "Harbour");
    EXPECT_EQ(manuscript["author"], "Mara Quill");
    EXPECT_EQ(manuscript["file_format"], "scriv");
    // A package is stored as a folder. Only the outer name changes to the manuscript's id; the
    // index file inside keeps the name it had in the source.
    EXPECT_TRUE(fs::is_directory(core.app.data_dir / "manuscripts" / (id + ".scriv")));
    EXPECT_TRUE(fs::exists(core.app.data_dir / "manuscripts" / (id + ".scriv") / "Harbour.scrivx"));

    auto scenes = rows_of(core, "SELECT chapter_number, scene_number, position, title FROM scenes ORDER BY position");
    EXPECT_EQ(scenes, (std::vector<std::vector<std::string>>{
                          {"1", "1", "0", "Docks"}, {"1", "2", "1", "Market"}, {"2", "1", "2", "Night"}}));

    auto characters = rows_of(core,
                              "SELECT canonical_name, quote(aliases), quote(archetype), nlp_verified, "
                              "quote(first_scene_id IS NOT NULL), total_appearances FROM characters "
                              "ORDER BY canonical_name");
    // A lower bound, because names extracted from the prose without a sheet, such as Oskar, may
    // have rows of their own.
    ASSERT_GE(characters.size(), 2u);
    // The sheet that the extracted "Marguerite" matched took on its counts and scenes.
    EXPECT_EQ(characters[0][0], "Marguerite Lenoir");
    // The inner single quotes come from quote() in the query and are not part of the stored alias.
    EXPECT_EQ(characters[0][1], "'Maggie'");
    EXPECT_EQ(characters[0][2], "'Protagonist'");
    EXPECT_EQ(characters[0][3], "1");
    // This column is the result of the IS NOT NULL test: "1" means the sheet's row was linked to a
    // first scene, "0" that it was not.
    EXPECT_EQ(characters[0][4], "1");
    EXPECT_NE(characters[0][5], "0");
    // A sheet that nothing matched stays as the sheet says.
    auto captain = std::find_if(characters.begin(), characters.end(),
                                [](const auto& row) { return row[0] == "The Captain"; });
    // The row is looked up by name because its index depends on how many extracted names sort
    // before it.
    ASSERT_NE(captain, characters.end());
    EXPECT_EQ((*captain)[2], "'Mentor'");
    // A character with a sheet counts as verified even when it has no mentions and no scene, as
    // the two zeros below show.
    EXPECT_EQ((*captain)[3], "1");
    EXPECT_EQ((*captain)[4], "0");
    EXPECT_EQ((*captain)[5], "0");
}

// Runs three refused imports against one core and checks once at the end that none of them left a
// copy or a row.
TEST(ImportCommand, RefusalsChangeNothing) {
    auto started = testing::start_core();
    auto& core = *started->core;
    testing::TempDir source;
    auto path = source.path() / "novel.docx";
    testing::write_docx(path, kNovel);

    // The document is a valid one that other tests import, so the missing sign-in is the only
    // reason for this refusal.
    auto signed_out = call_command(core, "import_manuscript", import_args(path));
    EXPECT_FALSE(signed_out.ok);
    EXPECT_EQ(signed_out.body, "Not authenticated");

    testing::sign_in_as(core, "writer-1");
    auto text_file = source.path() / "notes.txt";
    std::ofstream(text_file) << "notes";
    auto unsupported = call_command(core, "import_manuscript", import_args(text_file));
    EXPECT_FALSE(unsupported.ok);
    EXPECT_EQ(unsupported.body, "Unsupported file format: " + text_file.string());
    // The system would read this path only up to the NUL, and open novel.docx.
    auto with_nul = call_command(core, "import_manuscript",
                                 Json{{"filePath", path.string() + std::string(1, '\0') + "/other.docx"}}.dump());
    EXPECT_FALSE(with_nul.ok);
    EXPECT_EQ(with_nul.body, "The file path contains a NUL character");
    // The folder may not exist at all at this point; stored_copies reports that as empty too.
    EXPECT_TRUE(stored_copies(*started).empty());
    EXPECT_TRUE(rows_of(core, "SELECT id FROM manuscripts").empty());
}

// The stored path is text; the library, a manuscript and its deletion keep
// working in a data directory whose name holds a byte that is no UTF-8.
TEST(ImportCommand, ADataDirectoryWhoseNameIsNotUtf8KeepsTheLibraryWorking) {
    testing::TempDir folder;
    // The byte 0xFF cannot occur anywhere in UTF-8, so this folder name has no exact form as JSON
    // text.
    const auto data_dir = folder.path() / "Mara\xFF" / "com.pelmora.desktop";
    auto core = setup_core(make_headless_app_handle(data_dir));
    ASSERT_TRUE(core.has_value()) << core.error().message;
    testing::sign_in_as(**core, "writer-1");
    // The document lies beside the odd folder, not inside it, because import_args can only
    // serialise a path that is valid UTF-8.
    auto source = folder.path() / "Station.docx";
    testing::write_docx(source, kNovel);

    auto imported = call_command(**core, "import_manuscript", import_args(source));
    ASSERT_TRUE(imported.ok) << imported.body;
    const auto manuscript = Json::parse(imported.body);
    const std::string id = manuscript["id"];
    // The bad byte is reported as U+FFFD, so this text no longer names the file on disk. Code that
    // has to reach the copy cannot open it through file_path in such a directory.
    EXPECT_EQ(manuscript["file_path"],
              (folder.path() / "Mara\uFFFD" / "com.pelmora.desktop" / "manuscripts" / (id + ".docx")).string());
    auto listed = call_command(**core, "get_manuscripts");
    ASSERT_TRUE(listed.ok) << listed.body;
    EXPECT_EQ(Json::parse(listed.body), Json::array({manuscript}));
    auto one = call_command(**core, "get_manuscript", Json{{"id", id}}.dump());
    ASSERT_TRUE(one.ok) << one.body;
    EXPECT_EQ(Json::parse(one.body), manuscript);

    auto deleted = call_command(**core, "delete_manuscript", Json{{"id", id}}.dump());
    ASSERT_TRUE(deleted.ok) << deleted.body;
    // Looks at the real path with the raw byte. The copy must be gone while the folder itself
    // remains, since is_empty throws if the folder is missing.
    EXPECT_TRUE(fs::is_empty(data_dir / "manuscripts"));
}

// Makes the database refuse the first character row, then checks that every table the import fills
// and the folder of copies are empty.
TEST(ImportCommand, FailureInsideTheTransactionLeavesNoRowsAndNoCopy) {
    auto started = testing::start_core();
    auto& core = *started->core;
    testing::sign_in_as(core, "writer-1");
    {
        // A TEMP trigger exists only on the connection that created it, so it fires only because
        // the import writes through this same connection. The surrounding block gives the lock
        // back before the command runs.
        auto connection = core.db.connection.lock();
        ASSERT_TRUE(execute_batch((*connection)->get(),
                                  "CREATE TEMP TRIGGER fail_characters BEFORE INSERT ON characters "
                                  "BEGIN SELECT RAISE(ABORT, 'forced failure'); END;")
                        .has_value());
    }
    testing::TempDir source;
    auto path = source.path() / "novel.docx";
    testing::write_docx(path, kNovel);
    auto reply = call_command(core, "import_manuscript", import_args(path));
    EXPECT_FALSE(reply.ok);
    // The text passed to RAISE comes back unchanged as the command's error.
    EXPECT_EQ(reply.body, "forced failure");
    // Rows written before the character insert failed must be rolled back with it, so the other
    // tables are checked as well.
    for (const char* table : {"manuscripts", "scenes", "characters", "scene_characters"}) {
        EXPECT_TRUE(rows_of(core, std::string("SELECT * FROM ") + table).empty()) << table;
    }
    EXPECT_TRUE(stored_copies(*started).empty());
}

// Puts three entries that are neither regular files nor folders into a package: a link to the
// package itself, a link to a folder outside it, and a named pipe. The import must succeed and
// leave all three out of the copy.
TEST(ImportCommand, PackageLinksAreNotFollowedIntoLoopsOrOutOfThePackage) {
    auto started = testing::start_core();
    auto& core = *started->core;
    testing::sign_in_as(core, "writer-1");
    testing::TempDir source;
    auto outside = source.path() / "private";
    fs::create_directories(outside);
    std::ofstream(outside / "diary.txt") << "secret";
    auto package = source.path() / "Loop.scriv";
    testing::ScrivPackage contents;
    contents.chapters = {{"One", {{"t1", "Start", "Oskar said hello. Oskar said goodbye."}}}};
    testing::write_scriv(package, contents);
    // Following this link would descend through Files/loop/Files/loop without end.
    fs::create_directory_symlink(package, package / "Files" / "loop");
    fs::create_directory_symlink(outside, package / "Files" / "outside");
    // Opening a pipe for reading blocks until someone opens it for writing, so an import that
    // tried to copy it would hang.
    ASSERT_EQ(mkfifo((package / "Files" / "pipe").c_str(), 0600), 0);

    auto reply = call_command(core, "import_manuscript", import_args(package));
    ASSERT_TRUE(reply.ok) << reply.body;
    fs::path copy = Json::parse(reply.body)["file_path"].get<std::string>();
    // Shows that the ordinary contents were still copied, so the absences checked next do not come
    // from an empty copy.
    EXPECT_TRUE(fs::exists(copy / "Files" / "Data" / "t1" / "content.rtf"));
    for (const char* skipped : {"loop", "outside", "pipe"}) {
        // symlink_status looks at the entry itself. A plain exists() follows links and would miss
        // a copied link whose target is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(copy / "Files" / skipped))) << skipped;
    }
}

TEST(ImportCommand, InvokeToolImportsIntoADataDirectory) {
    testing::TempDir dir;
    auto path = dir.path() / "Tool Test.docx";
    testing::write_docx(path, kNovel);
    // The JSON argument sits in single quotes so that the shell passes its double quotes and the
    // space in the file name through untouched. This works as long as no path holds a single
    // quote.
    std::string command = std::string(PELMORA_INVOKE_PATH) + " --data-dir '" + (dir.path() / "data").string() +
                          "' --id-token " + testing::make_id_token("writer-9") + " import_manuscript '" +
                          import_args(path) + "' 2>/dev/null";
    // Only standard output reaches the pipe, and it has to be a single JSON document, since the
    // whole of it is parsed below.
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    // pclose returns a wait status, from which the exit code has to be extracted. The output is
    // read to its end first, so the tool is not cut off while still writing.
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << output;
    auto manuscript = Json::parse(output);
    EXPECT_EQ(manuscript["title"], "Tool Test");
    EXPECT_TRUE(fs::exists(manuscript["file_path"].get<std::string>()));
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// "Marguerite" and "Lenoir" are extracted as separate names, but each shares a word with the one
// sheet, so both are counted on its row.
TEST(ImportCommand, TwoNamesMatchingOneSheetAddUpOnItsRow) {
    auto started = testing::start_core();
    auto& core = *started->core;
    testing::sign_in_as(core, "writer-1");
    testing::TempDir source;
    auto package = source.path() / "Sheets.scriv";
    testing::ScrivPackage contents;
    // Each name occurs twice, in a scene of its own. The third scene names nobody, which keeps the
    // last scene of the character apart from the last scene of the manuscript.
    contents.chapters = {{"One",
                          {{"t1", "First", "It rained, and Marguerite said nothing.\nMarguerite said yes."},
                           {"t2", "Second", "At dawn Lenoir said no.\nLenoir said maybe."},
                           {"t3", "Third", "The harbour was quiet."}}}};
    contents.character_sheets = {{"c1", "Marguerite Lenoir", "Aliases: Maggie"}};
    testing::write_scriv(package, contents);
    auto reply = call_command(core, "import_manuscript", import_args(package));
    ASSERT_TRUE(reply.ok) << reply.body;

    auto sheet = rows_of(core,
                         "SELECT total_appearances, (SELECT title FROM scenes WHERE id = first_scene_id), "
                         "(SELECT title FROM scenes WHERE id = last_scene_id), aliases, confidence, nlp_verified, "
                         "(SELECT COUNT(*) FROM scene_characters WHERE character_id = characters.id) "
                         "FROM characters WHERE canonical_name = 'Marguerite Lenoir'");
    ASSERT_EQ(sheet.size(), 1u);
    // Both names' mentions, both scenes, and the confidence of the two together.
    EXPECT_EQ(sheet[0][0], "4");
    EXPECT_EQ(sheet[0][1], "First");
    EXPECT_EQ(sheet[0][2], "Second");
    // The matched names themselves are not added as aliases; only the one from the sheet is there.
    EXPECT_EQ(sheet[0][3], "Maggie");
    EXPECT_EQ(sheet[0][4], "0.9");  // sheet 0.5, dialogue 0.25, two scenes 0.15
    EXPECT_EQ(sheet[0][5], "1");
    EXPECT_EQ(sheet[0][6], "2");
    // Neither extracted name received a row of its own next to the sheet's.
    EXPECT_EQ(rows_of(core, "SELECT COUNT(*) FROM characters"), (std::vector<std::vector<std::string>>{{"1"}}));
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// What a start finds in the "manuscripts" folder and what it keeps: copies a
// row names, copies another process still holds (an import under way), and
// entries that are no copies at all. Everything else is what a process cut
// short left behind.
TEST(ImportCommand, StartUpClearsCopiesOfUnfinishedImports) {
    // One entry in the folder before the start, with the two things that can save a copy, a row
    // and a lock, and the expected outcome.
    struct Entry {
        const char* name;
        bool is_folder;
        bool has_row;
        bool held_by_a_running_import;
        bool kept;
    };
    const Entry entries[] = {
        {".m1.scriv.partial", true, false, false, false},  // cut short while copying
        {".m2.docx.partial", false, false, false, false},
        {".m3.docx.partial", false, false, true, true},    // still being copied
        {"m4.docx", false, true, false, true},             // finished
        {"m5.scriv", true, true, false, true},
        {"m6.docx", false, false, false, false},           // cut short between rename and commit
        {"m7.scriv", true, false, false, false},
        {"m8.scriv", true, false, true, true},             // renamed, not committed yet
        {"m9.scriv", false, true, false, true},            // its row says .scriv: a row names it
        {"m4.scriv", true, false, false, false},           // the row of m4 names its .docx
        {"notes.txt", false, false, false, true},          // not a copy
    };
    fs::path manuscripts;
    // Declared outside the callback so that the descriptors stay open while the core starts.
    // Closing one drops its lock, and the entry would then look abandoned.
    std::vector<FileDescriptor> held;
    // The callback fills the folder and the store before the start-up clean-up looks at them.
    auto started = testing::start_core([&](AppHandle& app) {
        manuscripts = app.data_dir / "manuscripts";
        auto store = open_store(app.data_dir);
        ASSERT_TRUE(store.has_value());
        for (const auto& entry : entries) {
            const auto path = manuscripts / entry.name;
            if (entry.is_folder) {
                // The inner folder makes the entry non-empty, so a clean-up that removes only
                // empty directories would fail on it.
                fs::create_directories(path / "Files");
            } else {
                fs::create_directories(manuscripts);
                std::ofstream(path) << "bytes";
            }
            if (entry.held_by_a_running_import) {
                // Opening read-only works for files and folders alike. A flock lock belongs to the
                // open descriptor and not to the process, so this test can stand in for another
                // process: a second open of the same path finds it locked.
                held.emplace_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
                ASSERT_EQ(::flock(held.back().get(), LOCK_EX), 0) << entry.name;
            }
            if (entry.has_row) {
                const std::string name = entry.name;
                // Splits at the first dot: "m5.scriv" becomes id "m5" and format "scriv". The
                // ".partial" entries begin with a dot and would yield an empty id, but none of
                // them has a row.
                const auto dot = name.find('.');
                ASSERT_TRUE(execute(store->get(), "INSERT INTO manuscripts (id, title, file_format) VALUES (?1, 'T', ?2)",
                                    name.substr(0, dot), name.substr(dot + 1))
                                .has_value());
            }
        }
    });
    for (const auto& entry : entries) {
        EXPECT_EQ(fs::exists(fs::symlink_status(manuscripts / entry.name)), entry.kept) << entry.name;
    }
}

}  // namespace
}  // namespace pelmora
