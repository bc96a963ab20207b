// What delete_manuscript removes from disk: the stored copy inside the
// application's "manuscripts" folder, and nothing that a stored path only
// seems to point at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/core_fixture.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;

// Parent folders are made first because an ofstream does not create them. The default text is
// arbitrary, since the tests check only whether paths exist.
void write_file(const fs::path& path, const std::string& text = "bytes") {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The files one case lays out, below the data directory and a folder outside
// it, and the file_path it stores for the manuscript.
struct Layout {
    fs::path data_dir;
    fs::path outside;
};

// The arrange function runs on a started core, before the row is inserted, because its result
// becomes the row's file_path. The two lists are checked after the deletion.
struct Case {
    const char* name;
    std::function<std::string(const Layout&)> arrange;  // returns the stored file_path
    std::vector<std::string> gone;                      // relative to the data dir, or "@/..." outside
    std::vector<std::string> kept;
};

// "@/project/m.docx" becomes "project/m.docx" below the outside folder. Both marker characters
// must be cut: with the slash left on, the rest would be an absolute path, and joining it would
// discard the outside folder.
fs::path place(const Layout& layout, const std::string& where) {
    if (where.starts_with("@/")) return layout.outside / where.substr(2);
    return layout.data_dir / where;
}

TEST(DeleteManuscript, RemovesOnlyTheStoredCopyInsideTheManuscriptsFolder) {
    const Case cases[] = {
        {"a .docx copy is removed",
         [](const Layout& l) {
             // The second file shows that only the named copy goes, and the folder that holds both
             // has to stay as well.
             write_file(l.data_dir / "manuscripts" / "m.docx");
             write_file(l.data_dir / "manuscripts" / "other.docx");
             return (l.data_dir / "manuscripts" / "m.docx").string();
         },
         {"manuscripts/m.docx"}, {"manuscripts/other.docx", "manuscripts"}},
        {"a .scriv package folder is removed with everything in it",
         [](const Layout& l) {
             // The file lies several folders deep, so removing the package needs a recursive
             // removal, not the removal of one empty folder.
             write_file(l.data_dir / "manuscripts" / "m.scriv" / "Files" / "Data" / "1" / "content.rtf");
             write_file(l.data_dir / "manuscripts" / "m.scriv" / "m.scrivx");
             return (l.data_dir / "manuscripts" / "m.scriv").string();
         },
         {"manuscripts/m.scriv"}, {"manuscripts"}},
        {"a package folder named with a trailing slash is removed",
         [](const Layout& l) {
             // With a trailing slash the path's filename() is empty, so code that takes the last
             // component as the copy's name needs to handle this form.
             write_file(l.data_dir / "manuscripts" / "m.scriv" / "m.scrivx");
             return (l.data_dir / "manuscripts" / "m.scriv").string() + "/";
         },
         {"manuscripts/m.scriv"}, {"manuscripts"}},
        {"a package folder holding a link loses the link, not what it points at",
         [](const Layout& l) {
             // The recursive removal must unlink the link itself. Following it would destroy a
             // file outside the data directory.
             write_file(l.outside / "precious.txt");
             fs::create_directories(l.data_dir / "manuscripts" / "m.scriv");
             fs::create_symlink(l.outside / "precious.txt", l.data_dir / "manuscripts" / "m.scriv" / "link");
             return (l.data_dir / "manuscripts" / "m.scriv").string();
         },
         {"manuscripts/m.scriv"}, {"@/precious.txt"}},
        {"a path climbing out of the folder with .. is left alone",
         [](const Layout& l) {
             // As text the path starts with the "manuscripts" folder, yet it resolves to
             // notes.docx directly in the data directory. A plain prefix comparison would accept
             // it.
             write_file(l.data_dir / "notes.docx");
             fs::create_directories(l.data_dir / "manuscripts");
             return (l.data_dir / "manuscripts" / ".." / "notes.docx").string();
         },
         {}, {"notes.docx"}},
        {"a path ending in .. never names the data directory",
         [](const Layout& l) {
             // Resolved, this path is the folder above the data directory, so a recursive removal
             // would take the whole store. The database in the kept list comes from the started
             // core, not from this layout.
             write_file(l.data_dir / "manuscripts" / "m.docx");
             return (l.data_dir / "manuscripts" / ".." / "..").string();
         },
         {}, {"manuscripts/m.docx", "pelmora.db"}},
        {"a link inside the folder pointing outside is left alone",
         [](const Layout& l) {
             // Here the stored path is itself a link, and both the link and its target stay. That
             // differs from a link found inside a package, which goes together with its folder.
             write_file(l.outside / "book.docx");
             fs::create_directories(l.data_dir / "manuscripts");
             fs::create_symlink(l.outside / "book.docx", l.data_dir / "manuscripts" / "m.docx");
             return (l.data_dir / "manuscripts" / "m.docx").string();
         },
         {}, {"manuscripts/m.docx", "@/book.docx"}},
        {"a linked folder inside the folder is not followed",
         [](const Layout& l) {
             // The last component is an ordinary file; it is the folder before it that leads
             // outside. Checking only whether the path itself is a link would miss this.
             write_file(l.outside / "project" / "m.docx");
             fs::create_directories(l.data_dir / "manuscripts");
             fs::create_directory_symlink(l.outside / "project", l.data_dir / "manuscripts" / "linked");
             return (l.data_dir / "manuscripts" / "linked" / "m.docx").string();
         },
         {}, {"@/project/m.docx"}},
        {"a file outside the data directory is left alone",
         [](const Layout& l) {
             // The outside folder is also called "manuscripts", so matching on the parent folder's
             // name is not enough.
             write_file(l.outside / "manuscripts" / "m.docx");
             return (l.outside / "manuscripts" / "m.docx").string();
         },
         {}, {"@/manuscripts/m.docx"}},
        {"a relative path is left alone",
         [](const Layout& l) {
             // The file exists and would match if the path were joined to the data directory, but
             // a relative path is not completed that way.
             write_file(l.data_dir / "manuscripts" / "m.docx");
             return std::string("manuscripts/m.docx");
         },
         {}, {"manuscripts/m.docx"}},
        {"a copy that is already gone changes nothing", [](const Layout& l) {
             // The folder exists but the file does not. A missing copy is no error, so the reply
             // must still be ok.
             fs::create_directories(l.data_dir / "manuscripts");
             return (l.data_dir / "manuscripts" / "m.docx").string();
         },
         {}, {"manuscripts"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir outside;
        // A fresh core for each case gives an empty store, so the fixed id 'm' cannot collide with
        // an earlier row.
        auto started = start_core();
        auto& core = *started->core;
        const Layout layout{core.app.data_dir, outside.path()};
        const std::string stored_path = test.arrange(layout);
        // Temporary paths hold no single quote.
        run_sql(core, "INSERT INTO manuscripts (id, title, file_path, user_sub) VALUES ('m', 'T', '" + stored_path +
                          "', 'ann')");
        sign_in_as(core, "ann");

        auto deleted = call_command(core, "delete_manuscript", R"({"id":"m"})");
        // This holds for the refused paths too: leaving a file alone is not reported as a failure,
        // and the row is deleted either way.
        ASSERT_TRUE(deleted.ok) << deleted.body;
        EXPECT_EQ(deleted.body, "null");
        EXPECT_TRUE(rows_of(core, "SELECT id FROM manuscripts").empty());
        // symlink_status looks at the link and not its target, so a link left behind counts as
        // existing even when it points nowhere. Plain exists(path) would follow it and report on
        // the target.
        for (const auto& where : test.gone) EXPECT_FALSE(fs::exists(fs::symlink_status(place(layout, where)))) << where;
        for (const auto& where : test.kept) EXPECT_TRUE(fs::exists(fs::symlink_status(place(layout, where)))) << where;
    }
}

TEST(DeleteManuscript, WithoutAStoredPathDeletesTheRows) {
    auto started = start_core();
    auto& core = *started->core;
    seed_library(core, "ann");
    sign_in_as(core, "ann");
    auto deleted = call_command(core, "delete_manuscript", R"({"id":"m"})");
    ASSERT_TRUE(deleted.ok) << deleted.body;
    // Comparing with the dump of a freshly started store catches leftovers in the other dumped
    // tables as well, not just in manuscripts.
    EXPECT_EQ(dump_store(core), dump_store(*start_core()->core));
}

}  // namespace
}  // namespace pelmora::testing
