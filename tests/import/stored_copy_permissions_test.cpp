// Stored copies stay removable by their owner, whatever modes the source
// had: a package from a read-only medium has 0555 folders. Root ignores
// modes, so these cases run as an ordinary user (support/ordinary_user.hpp).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <functional>

#include "support/core_fixture.hpp"
#include "support/manuscript_fixtures.hpp"
#include "support/ordinary_user.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Gives `folder` and every folder below it `mode`, deepest first.
void set_folder_modes(const fs::path& folder, mode_t mode) {
    // The recursive walk lists a folder before what lies below it, so parents stand ahead of their
    // children here. The list is complete before the first chmod, so no mode change can disturb
    // the walk.
    std::vector<fs::path> folders{folder};
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    // Walking the list backwards reaches a folder only after those below it, so even a mode
    // without search permission would not cut off paths still to be changed. A failed ASSERT
    // returns from this helper alone; the caller carries on.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) ASSERT_EQ(::chmod(it->c_str(), mode), 0) << *it;
}

// A package whose folders are all 0555, as on a read-only medium.
void write_read_only_package(const fs::path& package) {
    ScrivPackage contents;
    contents.chapters = {{"One", {{"t1", "Docks", "Marguerite said nothing.\nOskar said hello."}}}};
    write_scriv(package, contents);
    // The modes come last because an ordinary user cannot create entries in a 0555 folder.
    set_folder_modes(package, 0555);
}

// Names come in directory order, unsorted, which is enough for comparing with an empty list. Dot
// names such as ".m2.scriv.partial" are included, so a leftover partial copy counts too. A missing
// folder throws, so "manuscripts" itself has to exist.
std::vector<std::string> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

std::string import_args(const fs::path& path) { return Json{{"filePath", path.string()}}.dump(); }

// Each case takes a different route to the end of a copy: a command, a failed import or a start.
// All share one final check, that the "manuscripts" folder is empty.
TEST(StoredCopyPermissions, EveryWayAReadOnlyPackagesCopyEndsLeavesNothing) {
    // This comes before any file is made, so when it returns true nothing is left to undo here.
    if (rerun_as_ordinary_user()) return;
    struct Case {
        const char* name;
        // Acts on a started core with "writer-1" signed in and the package at
        // hand; the "manuscripts" folder must be empty afterwards.
        std::function<void(StartedCore&, const fs::path& package)> act;
    };
    const Case cases[] = {
        {"imported, then deleted",
         [](StartedCore& started, const fs::path& package) {
             auto& core = *started.core;
             auto reply = call_command(core, "import_manuscript", import_args(package));
             ASSERT_TRUE(reply.ok) << reply.body;
             const auto manuscript = Json::parse(reply.body);
             const fs::path copy = manuscript["file_path"].get<std::string>();
             // The masked bits must equal the whole owner mask: a folder still at 0555 gives 0500
             // instead of 0700 and fails. The walk covers the folders below the copy but not the
             // copy's own top folder, which only the deletion further down puts to the test.
             for (const auto& entry : fs::recursive_directory_iterator(copy)) {
                 if (entry.is_directory()) {
                     EXPECT_TRUE((entry.status().permissions() & fs::perms::owner_all) == fs::perms::owner_all)
                         << entry.path();
                 }
             }
             auto deleted = call_command(core, "delete_manuscript", Json{{"id", manuscript["id"]}}.dump());
             EXPECT_TRUE(deleted.ok) << deleted.body;
             EXPECT_EQ(deleted.body, "null");
         }},
        {"an import failing in its transaction",
         [](StartedCore& started, const fs::path& package) {
             auto& core = *started.core;
             // A TEMP trigger belongs to this core's own connection and is not written to the
             // database file. It aborts the first scene insert, and the package's single chapter
             // is there to supply one.
             run_sql(core, "CREATE TEMP TRIGGER fail_scenes BEFORE INSERT ON scenes "
                           "BEGIN SELECT RAISE(ABORT, 'forced failure'); END;");
             auto reply = call_command(core, "import_manuscript", import_args(package));
             // The exact text shows that the import failed at the trigger and not at some earlier
             // step, such as reading the read-only package.
             EXPECT_EQ(reply.body, "forced failure");
         }},
        {"a copy with read-only folders that no row names, at the next start",
         [](StartedCore& started, const fs::path&) {
             // No row is inserted for either folder, so the start has nothing that would justify
             // keeping them. One has a final name, the other a partial one.
             const auto manuscripts = started.core->app.data_dir / "manuscripts";
             // As an earlier version copied them.
             write_read_only_package(manuscripts / "m1.scriv");
             write_read_only_package(manuscripts / ".m2.scriv.partial");
             // The new core starts before the assignment replaces the old one, whose data
             // directory is still read for the argument. A failed start makes value() throw, which
             // fails the test.
             started.core = setup_core(make_headless_app_handle(started.core->app.data_dir)).value();
         }},
        {"a stored copy with read-only folders, deleted",
         [](StartedCore& started, const fs::path&) {
             auto& core = *started.core;
             const auto copy = core.app.data_dir / "manuscripts" / "m1.scriv";
             write_read_only_package(copy);
             // The row names the copy and belongs to the signed-in "writer-1", so the command can
             // find it. The path is pasted into quoted SQL and therefore must not contain a single
             // quote.
             run_sql(core, "INSERT INTO manuscripts (id, title, file_path, file_format, user_sub) VALUES ('m1', 'T', '" +
                               copy.string() + "', 'scriv', 'writer-1')");
             auto deleted = call_command(core, "delete_manuscript", R"({"id":"m1"})");
             EXPECT_EQ(deleted.body, "null");
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir source;
        const auto package = source.path() / "Harbour.scriv";
        write_read_only_package(package);
        auto started = start_core();
        sign_in_as(*started->core, "writer-1");
        test.act(*started, package);
        // Read the path through started again, since a case may have replaced the core; a
        // reference taken before act could be stale.
        const auto manuscripts = started->core->app.data_dir / "manuscripts";
        EXPECT_EQ(entries_of(manuscripts), std::vector<std::string>{});
    }
}

// Follows one copy through a refused removal and a later start. The row goes at once and the file
// stays, which is the state that the next start has to recognise and clear.
TEST(StoredCopyPermissions, ACopyThatCannotBeRemovedIsReportedAndClearedLater) {
    if (rerun_as_ordinary_user()) return;
    TempDir source;
    const auto path = source.path() / "Station.docx";
    write_docx(path, {{"Anna met Ben at the station.", ""}});
    auto started = start_core();
    auto& core = *started->core;
    sign_in_as(core, "writer-1");
    auto reply = call_command(core, "import_manuscript", import_args(path));
    ASSERT_TRUE(reply.ok) << reply.body;
    const auto manuscript = Json::parse(reply.body);
    const fs::path copy = manuscript["file_path"].get<std::string>();

    // A folder that keeps its owner from removing entries.
    ASSERT_EQ(::chmod(copy.parent_path().c_str(), 0555), 0);
    // Removing a file needs write permission on its folder, not on the file, so the 0555 parent is
    // what blocks this deletion.
    auto deleted = call_command(core, "delete_manuscript", Json{{"id", manuscript["id"]}}.dump());
    // Not ok does not mean that nothing happened: the row is already gone when the reply reports
    // the leftover file. A caller must not take this failure as a manuscript that still exists.
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(deleted.body, "The manuscript is deleted, but its stored copy could not be removed: "
                            "Permission denied: " + copy.string());
    EXPECT_TRUE(rows_of(core, "SELECT id FROM manuscripts").empty());
    EXPECT_TRUE(fs::exists(copy));

    // Once the folder can be changed again, the next start clears the copy.
    ASSERT_EQ(::chmod(copy.parent_path().c_str(), 0700), 0);
    // The copy is now a file that no row names, so start-up removes it. After this line core
    // refers to the replaced object and must not be used; copy is a separate value and stays
    // valid.
    started->core = setup_core(make_headless_app_handle(core.app.data_dir)).value();
    EXPECT_FALSE(fs::exists(copy));
}

}  // namespace
}  // namespace pelmora::testing
