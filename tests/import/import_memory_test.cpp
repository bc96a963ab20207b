// What a large Word document costs in memory to import: the whole command, in
// a process of its own (pelmora-invoke), whose peak resident size the kernel
// reports when it ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/core_fixture.hpp"
#include "support/manuscript_fixtures.hpp"
#include "support/temp_dir.hpp"

extern char** environ;

namespace pelmora {
namespace {

namespace fs = std::filesystem;

struct ChildRun {
    int exit_status = -1;
    uint64_t peak_bytes = 0;
    std::string output;
};

// Runs pelmora-invoke's import of `file` over a fresh data directory.
ChildRun import_in_own_process(const fs::path& file, const fs::path& work) {
    const std::string data_dir = (work / "data").string();
    const std::string output_path = (work / "reply.txt").string();
    const std::string token = testing::make_id_token("writer-1");
    const std::string arguments = "{\"filePath\":\"" + file.string() + "\"}";
    std::vector<std::string> argv_text = {PELMORA_INVOKE_PATH, "--data-dir", data_dir, "--id-token", token,
                                          "import_manuscript", arguments};
    std::vector<char*> argv;
    for (auto& text : argv_text) argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ChildRun run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peak_bytes = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
    std::ifstream reply(output_path);
    std::stringstream text;
    text << reply.rdbuf();
    run.output = text.str().substr(0, 300);
    return run;
}

// Runs `work` in a forked process; true when it ended normally.
bool in_own_process(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The size of word/document.xml once decompressed.
uint64_t main_part_size(const fs::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return 0;
    zip_stat_t stat;
    zip_stat_init(&stat);
    const bool found = zip_stat(archive, "word/document.xml", 0, &stat) == 0;
    zip_discard(archive);
    return found ? stat.size : 0;
}

// Prose of varied words in short paragraphs, all one scene: the shape that
// cost the most, since every per-scene step then sees the whole text.
std::vector<testing::DocxParagraph> one_long_scene(size_t text_bytes) {
    static const char* kWords[] = {"the", "harbour", "Mara", "watched", "lights", "storm", "over", "water",
                                   "and", "she", "remembered", "a", "letter", "from", "Tomas", "never",
                                   "opened", "quietly", "through", "rain", "caf\xC3\xA9", "door"};
    std::mt19937 random(11);
    std::vector<testing::DocxParagraph> paragraphs;
    size_t written = 0;
    while (written < text_bytes) {
        std::string text;
        for (int word = 0; word < 14; ++word) {
            text += kWords[random() % std::size(kWords)];
            text += word == 13 ? "." : " ";
        }
        written += text.size() + 1;
        paragraphs.push_back({std::move(text), ""});
    }
    return paragraphs;
}

TEST(ImportMemory, ALargeMainPartTakesAtMostThreeTimesItsSizePlus64MiB) {
    constexpr uint64_t kMiB = 1 << 20;
    testing::TempDir dir;
    const fs::path file = dir.path() / "Long.docx";
    // A child made by spawning inherits this process's resident size as its
    // starting peak, so the document is built in a process of its own and
    // this one stays small.
    ASSERT_TRUE(in_own_process([&] { testing::write_docx(file, one_long_scene(24 * kMiB)); }));
    const uint64_t document_bytes = main_part_size(file);
    ASSERT_GT(document_bytes, 32 * kMiB);

    const ChildRun run = import_in_own_process(file, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.output;
    EXPECT_LE(run.peak_bytes, 3 * document_bytes + 64 * kMiB)
        << "peak " << run.peak_bytes / kMiB << " MiB for " << document_bytes / kMiB << " MiB of XML";
}

}  // namespace
}  // namespace pelmora
