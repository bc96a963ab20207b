// What an import or a deletion cut short leaves behind, and what a second
// process starting on the same data directory does to an import under way.
// pelmora-invoke runs the commands; a preloaded shim kills or stops it at an
// exact moment (tests/preload/interruption_shim.c).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <algorithm>
#include <fstream>

#include "support/child_process.hpp"
#include "support/core_fixture.hpp"
#include "support/manuscript_fixtures.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::vector<std::string> invoke(const fs::path& data_dir, const std::string& command, const std::string& args_json) {
    return {PELMORA_INVOKE_PATH, "--data-dir", data_dir.string(), "--id-token", make_id_token("writer-1"),
            command, args_json};
}

std::vector<std::string> interrupted_at(const std::string& moment, const std::string& with) {
    return {std::string("LD_PRELOAD=") + PELMORA_INTERRUPTION_SHIM_PATH, "PELMORA_INTERRUPT_AT=" + moment,
            "PELMORA_INTERRUPT_WITH=" + with};
}

std::string import_args(const fs::path& path) { return Json{{"filePath", path.string()}}.dump(); }

// Imports without interruption; the new manuscript's id.
std::string import_fully(const fs::path& data_dir, const fs::path& source) {
    ChildProcess process(invoke(data_dir, "import_manuscript", import_args(source)));
    auto ending = process.wait();
    EXPECT_EQ(ending.exit_status, 0) << ending.output;
    return ending.exit_status == 0 ? Json::parse(ending.output)["id"].get<std::string>() : "";
}

// The regular files below `folder`, relative to it, sorted.
std::vector<std::string> files_below(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A package of many files, so that a copy stopped early is plainly missing
// most of them.
fs::path write_large_package(const fs::path& folder) {
    auto package = folder / "Harbour.scriv";
    ScrivPackage contents;
    contents.chapters = {{"One",
                          {{"t1", "Docks", "Marguerite said nothing to the captain.\nThen Oskar waved."},
                           {"t2", "Market", "Marguerite said the fish smelled odd, and Oskar laughed."}}}};
    write_scriv(package, contents);
    for (int index = 0; index < 40; ++index) {
        std::ofstream(package / "Files" / ("note-" + std::to_string(index) + ".txt")) << "note " << index;
    }
    return package;
}

// After a fresh start on `data_dir`: the copy each manuscript row names, and
// the entries of the "manuscripts" folder. In a consistent store they agree.
struct Consistency {
    std::vector<std::string> copies_of_rows;
    std::vector<std::string> entries;
};

Consistency after_restart(const fs::path& data_dir) {
    auto core = setup_core(make_headless_app_handle(data_dir));
    if (!core) {
        ADD_FAILURE() << core.error().message;
        return {};
    }
    Consistency found;
    found.copies_of_rows = rows_of(**core, "SELECT id || '.' || file_format FROM manuscripts ORDER BY 1");
    for (const auto& entry : fs::directory_iterator(data_dir / "manuscripts")) {
        found.entries.push_back(entry.path().filename().string());
    }
    std::sort(found.entries.begin(), found.entries.end());
    return found;
}

TEST(StoredCopyInterruption, AKilledImportOrDeletionLeavesEveryCopyWithItsRow) {
    struct Case {
        const char* name;
        const char* moment;
        bool imports_package;  // else a .docx
        bool deletes;          // the killed command deletes the package instead of importing it
    };
    const Case cases[] = {
        {"killed while copying a package", "copy", true, false},
        {"killed right after a .docx copy took its final name", "publish", false, false},
        {"killed right after a package copy took its final name", "publish", true, false},
        {"killed while removing a deleted package's copy", "remove", true, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir folder;
        const auto data_dir = folder.path() / "data";
        auto docx = folder.path() / "Station.docx";
        write_docx(docx, {{"Anna met Ben at the station.", ""}});
        const auto package = write_large_package(folder.path());
        // A manuscript imported before must come through untouched.
        const std::string kept = import_fully(data_dir, docx) + ".docx";

        std::vector<std::string> command = invoke(data_dir, "import_manuscript",
                                                  import_args(test.imports_package ? package : docx));
        if (test.deletes) {
            const std::string id = import_fully(data_dir, package);
            command = invoke(data_dir, "delete_manuscript", Json{{"id", id}}.dump());
        }
        ChildProcess process(command, interrupted_at(test.moment, "KILL"));
        auto ending = process.wait();
        ASSERT_EQ(ending.signal, SIGKILL) << "not cut short: " << ending.output;

        auto found = after_restart(data_dir);
        EXPECT_EQ(found.copies_of_rows, std::vector<std::string>{kept});
        EXPECT_EQ(found.entries, std::vector<std::string>{kept});
    }
}

TEST(StoredCopyInterruption, ASecondProcessStartingMidImportLeavesItsCopyWhole) {
    struct Case {
        const char* name;
        const char* moment;
    };
    const Case cases[] = {
        {"stopped while copying", "copy"},
        {"stopped after the rename, before the commit", "publish"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir folder;
        const auto data_dir = folder.path() / "data";
        const auto package = write_large_package(folder.path());

        ChildProcess importing(invoke(data_dir, "import_manuscript", import_args(package)),
                               interrupted_at(test.moment, "STOP"));
        ASSERT_TRUE(importing.wait_until_stopped());
        // The second process's start-up runs while the import is stopped.
        ChildProcess second(invoke(data_dir, "get_manuscript", R"({"id":"none"})"));
        auto second_ending = second.wait();
        EXPECT_EQ(second_ending.exit_status, 0) << second_ending.output;
        importing.resume();
        auto ending = importing.wait();
        ASSERT_EQ(ending.exit_status, 0) << ending.output;

        const fs::path copy = Json::parse(ending.output)["file_path"].get<std::string>();
        EXPECT_EQ(files_below(copy), files_below(package));
        auto found = after_restart(data_dir);
        EXPECT_EQ(found.copies_of_rows, std::vector<std::string>{copy.filename().string()});
        EXPECT_EQ(found.entries, std::vector<std::string>{copy.filename().string()});
    }
}

}  // namespace
}  // namespace pelmora::testing
