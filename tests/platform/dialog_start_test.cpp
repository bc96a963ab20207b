// Where the save dialog starts: the folder it opens in and the name it proposes.
#include "platform/dialog_start.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace pelmora::platform {
namespace {

// A leading slash decides: such a path is split at its last slash, while any other text is one
// file name whose slashes become dashes. A title such as Either/Or thus cannot send the dialog to
// a folder named Either.
TEST(DialogStart, ProposesATitleAsOneFileNameAndAnAbsolutePathAsFolderAndName) {
    struct Case {
        const char* name;
        std::string default_path;
        std::optional<std::string> folder;
        std::string proposed;
    };
    // With nothing after the last slash, the folder keeps that slash and the proposed name is
    // empty.
    const Case cases[] = {
        {"a title as it is", "The Salt Ledger – Deep Analysis.pdf", std::nullopt, "The Salt Ledger – Deep Analysis.pdf"},
        {"a slash in a title names no folder", "Either/Or – Deep Analysis.pdf", std::nullopt, "Either-Or – Deep Analysis.pdf"},
        {"every slash", "1/2/3 – Standardanalyse.pdf", std::nullopt, "1-2-3 – Standardanalyse.pdf"},
        {"a title starting with a dot and a slash", "./Notes.pdf", std::nullopt, ".-Notes.pdf"},
        {"an absolute path", "/home/writer/Exports/report.pdf", "/home/writer/Exports", "report.pdf"},
        {"an absolute path ending in a slash", "/home/writer/Exports/", "/home/writer/Exports/", ""},
        {"a name that is no ASCII", "潮の帳簿 – 詳細分析.pdf", std::nullopt, "潮の帳簿 – 詳細分析.pdf"},
    };
    for (const Case& c : cases) {
        DialogStart start = dialog_start(c.default_path);
        EXPECT_EQ(start.folder, c.folder) << c.name;
        EXPECT_EQ(start.name, c.proposed) << c.name;
    }
}

// GLib reads HOME and the user-dirs file once per process: each case asks in
// a child process of its own.
std::string proposed_folder_for(const std::filesystem::path& home, const std::filesystem::path& config) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return "(no pipe)";
    pid_t child = fork();
    if (child == 0) {
        // Both variables must be set before the first GLib call in this process, since GLib keeps
        // what it reads.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::string folder = proposed_save_folder();
        ssize_t written = write(pipe_ends[1], folder.data(), folder.size());
        // _exit skips the exit handlers and buffered output copied from the parent test process.
        _exit(written == ssize_t(folder.size()) ? 0 : 1);
    }
    // While the parent holds a write end open, read would not report the end and the loop below
    // would hang.
    close(pipe_ends[1]);
    std::string folder;
    char buffer[512];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, size_t(got));
    close(pipe_ends[0]);
    int status = 0;
    // Waiting comes after reading, so the child cannot block on a full pipe, and it leaves no
    // zombie.
    waitpid(child, &status, 0);
    return folder;
}

TEST(DialogStart, ASaveDialogProposesTheDocumentsFolderElseHome) {
    testing::TempDir folder;
    auto home = folder.path() / "home";
    auto config = folder.path() / "config";
    std::filesystem::create_directories(home / "Dokumente");
    std::filesystem::create_directories(config);
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // next child starts. Each call replaces the file.
    auto write_user_dirs = [&](const std::string& line) { std::ofstream(config / "user-dirs.dirs") << line << "\n"; };

    // Has to run first, while the config folder is still empty.
    EXPECT_EQ(proposed_folder_for(home, config), home.string()) << "no user-dirs file";
    write_user_dirs(R"(XDG_DOCUMENTS_DIR="$HOME/Dokumente")");
    EXPECT_EQ(proposed_folder_for(home, config), (home / "Dokumente").string());
    write_user_dirs(R"(XDG_DOCUMENTS_DIR="$HOME/Gone")");
    EXPECT_EQ(proposed_folder_for(home, config), home.string()) << "a Documents folder that is not there";
}

}  // namespace
}  // namespace pelmora::platform
