// The atomic replacement of exported files, by both ways of writing them
// (an unnamed file where the file system has them, else a named one): what
// a write makes and replaces, what a failed one keeps, and that a write cut
// short leaves nothing behind, at once or by the next write into the folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/file_writes.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::platform {
namespace {

namespace fs = std::filesystem;

using Writer = Expected<void> (*)(const fs::path&, std::string_view);

// Puts both writers through the same checks by way of a table of function pointers, and compares
// the names in a temporary folder and the bytes of the target with what was there before. A write
// cut short is produced for real, by a child process that dies at a file size limit. Leftovers are
// then made old by setting back their modification time, because the cleanup goes by age as well
// as by name. That cleanup has no call of its own here: it shows only as an effect of a later
// write_file_atomically into the same folder.
struct WriterCase {
    const char* name;
    Writer write;
    // What a write killed halfway leaves until the next write into the folder.
    bool leaves_its_file;
};

const WriterCase kWriters[] = {
    {"an unnamed file", write_file_atomically, false},
    {"a named file", write_file_through_named_file, true},
};

std::string read_bytes(const fs::path& path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// Hidden names are listed too, so a leftover that begins with a dot is counted. The set makes
// comparisons independent of the order in which the folder is read.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// caller reads it or sets its time.
void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void age(const fs::path& path, std::chrono::minutes by) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

// Runs the write in a child that the system kills once it has written 16 KiB
// (the file size limit; SIGXFSZ), a quarter of the way through.
int killed_while_writing(Writer write, const fs::path& target) {
    // Limits and signal handling belong to a process, so they are set in the child and the test
    // program keeps its own.
    pid_t child = ::fork();
    if (child == 0) {
        // SIGXFSZ dumps core by default; a limit of zero keeps a core file from being written.
        rlimit no_core{0, 0};
        rlimit small_files{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_CORE, &no_core);
        ::setrlimit(RLIMIT_FSIZE, &small_files);
        ::signal(SIGXFSZ, SIG_DFL);
        // 64 KiB against a limit of 16 KiB, so the write should not return. If it does, _exit ends
        // the child without running the destructors and exit handlers it shares with the test
        // program, such as the one of the temporary folder.
        auto written = write(target, std::string(64 * 1024, 'x'));
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended by itself gives -1, which equals no signal, so a write that finished or
    // reported an error is not taken for a killed one.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(AtomicWrite, CreatesAndReplacesLeavingNothingBehind) {
    for (const WriterCase& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        testing::TempDir folder;
        auto target = folder.path() / "report – standard.pdf";
        // The length is given because a plain literal would end at the zero byte: 5 letters, the
        // zero and 7 letters make 13.
        ASSERT_TRUE(writer.write(target, std::string("first\0version", 13)));
        EXPECT_EQ(read_bytes(target), std::string("first\0version", 13));
        ::chmod(target.c_str(), 0640);
        ASSERT_TRUE(writer.write(target, "second"));
        EXPECT_EQ(read_bytes(target), "second");
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u);  // a replaced file keeps its permissions
        EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"report – standard.pdf"});
    }
}

TEST(AtomicWrite, FailureLeavesTheOldFileAlone) {
    for (const WriterCase& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        testing::TempDir folder;
        auto target = folder.path() / "report.pdf";
        ASSERT_TRUE(writer.write(target, "keep me"));
        // The target here is the folder itself, which a file cannot replace.
        EXPECT_FALSE(writer.write(folder.path(), "x"));
        // A missing parent folder is not created; the write fails and passes on the system's own
        // text.
        auto missing_parent = writer.write(folder.path() / "gone" / "report.pdf", "x");
        ASSERT_FALSE(missing_parent);
        EXPECT_NE(missing_parent.error().message.find("No such file or directory"), std::string::npos);
        EXPECT_EQ(read_bytes(target), "keep me");
    }
}

TEST(AtomicWrite, RemoveFileRemovesOnlyWhatIsThere) {
    testing::TempDir folder;
    auto target = folder.path() / "report.pdf";
    put(target, "old");
    ASSERT_TRUE(remove_file(target));
    EXPECT_FALSE(fs::exists(target));
    // Removing a file that is already gone is a failure, not a silent success.
    EXPECT_FALSE(remove_file(target));
}

TEST(AtomicWrite, KilledHalfwayLeavesNothingOnceTheNextWriteHasRun) {
    for (const WriterCase& writer : kWriters) {
        for (bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(writer.name) + (replacing ? ", replacing a report" : ", a new report"));
            testing::TempDir folder;
            auto target = folder.path() / "report.pdf";
            if (replacing) put(target, "the old report");
            std::set<std::string> before = names_in(folder.path());

            EXPECT_EQ(killed_while_writing(writer.write, target), SIGXFSZ);

            std::set<std::string> after = names_in(folder.path());
            // When a report is replaced, one name was there before: the named writer leaves two
            // names, the unnamed one still one. For a new report the counts are one and none.
            EXPECT_EQ(after.size(), before.size() + (writer.leaves_its_file ? 1 : 0));
            if (replacing) EXPECT_EQ(read_bytes(target), "the old report");
            // Everything is aged, the old report included, so its survival below shows that age
            // alone does not get a file removed.
            for (const auto& name : after) age(folder.path() / name, std::chrono::minutes(11));
            // The cleaning write goes to another name and is the same function for both rows, so
            // it also has to clear what the named writer left.
            ASSERT_TRUE(write_file_atomically(folder.path() / "notes.pdf", "notes"));
            before.insert("notes.pdf");
            EXPECT_EQ(names_in(folder.path()), before);
        }
    }
}

// All rows share one folder and a single write, so the write has to tell them apart by name, kind
// and age. The rows at 11 minutes and at 1 minute fix the age limit only to somewhere between the
// two.
TEST(AtomicWrite, TheNextWriteIntoTheFolderRemovesOnlyWhatWritesCutShortLeft) {
    struct Case {
        const char* name;
        const char* file_name;
        bool is_folder;
        std::chrono::minutes age;
        bool kept;
    };
    // Leftovers are named with a dot, the report's name, another dot and a version 4 UUID. The
    // lookalike differs from the first row only in its third group, 1f5a for 4f5a, which makes it
    // another UUID version.
    const Case cases[] = {
        {"a leftover of the same report goes", ".report.pdf.6f1c2a3b-9d4e-4f5a-8b6c-7d8e9f0a1b2c", false, std::chrono::minutes(60), false},
        {"a leftover of another report goes", ".Salt Ledger – Deep.pdf.0a1b2c3d-4e5f-4a6b-9c7d-8e9f0a1b2c3d", false, std::chrono::minutes(11), false},
        {"a file of a write still under way stays", ".report.pdf.1b2c3d4e-5f6a-4b7c-a8d9-0e1f2a3b4c5d", false, std::chrono::minutes(1), true},
        {"a hidden file with another ending stays", ".report.pdf.backup", false, std::chrono::minutes(60), true},
        {"a name that only looks like a leftover stays", ".report.pdf.6f1c2a3b-9d4e-1f5a-8b6c-7d8e9f0a1b2c", false, std::chrono::minutes(60), true},
        {"a folder with a leftover's name stays", ".drafts.2c3d4e5f-6a7b-4c8d-b9e0-1f2a3b4c5d6e", true, std::chrono::minutes(60), true},
    };
    testing::TempDir folder;
    for (const Case& row : cases) {
        auto path = folder.path() / row.file_name;
        if (row.is_folder) {
            fs::create_directory(path);
        } else {
            put(path, "half a report");
        }
        // Set last, since writing the file would bring its modification time back to now.
        age(path, row.age);
    }

    ASSERT_TRUE(write_file_atomically(folder.path() / "report.pdf", "the new report"));

    for (const Case& row : cases) EXPECT_EQ(fs::exists(folder.path() / row.file_name), row.kept) << row.name;
    EXPECT_EQ(read_bytes(folder.path() / "report.pdf"), "the new report");
}

}  // namespace
}  // namespace pelmora::platform
