// Reading a large Scrivener package: a generated project of 2,000 scenes in
// 100 chapters (about 6 MB of RTF) and 50 character sheets, read five times;
// then rtf::strip alone over one 10 MB text.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "parser/rtf/rtf_text.hpp"
#include "parser/scrivener/scrivener_reader.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 100 chapters of 20 scenes make the 2,000 scenes. With two files for a scene, one for a sheet and
// the project file, 2,000 * 2 + 50 + 1 = 4,051 files are written before any timing starts.
constexpr int kChapterCount = 100;
constexpr int kScenesPerChapter = 20;
constexpr int kSheetCount = 50;

// An output stream does not create missing folders, so the parents are made first; folders that
// already exist are left as they are. Binary mode keeps the line ends of the RTF as written on
// every platform.
void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string scene_rtf(int scene_index) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n{\\fonttbl\\f0\\fnil\\fcharset0 Palatino-Roman;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;}\n\\pard\\tx360\\sl264\\slmult1\\pardirnatural\n\\f0\\fs26 \\cf0 ";
    for (int paragraph = 0; paragraph < 12; ++paragraph) {
        rtf += "Scene " + std::to_string(scene_index) +
               " goes on: \\'93Rain,\\'94 she said \\u8212\\'97 and the caf\\'e9 lights went out one by one "
               "over the harbour while {\\i nobody} watched.\\\n";
    }
    // Closes the group opened by the "{\rtf1" of the header, so each result is a complete
    // document.
    return rtf + "}";
}

// The binder text grows in step with the files on disk and is written last, once its elements are
// closed. An item's UUID is also the name of its folder under Files/Data, so both must come from
// the same id.
fs::path build_package(const fs::path& root) {
    const fs::path package = root / "Bench.scriv";
    std::string binder = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ScrivenerProject><Binder>\n"
                         "<BinderItem UUID=\"DRAFT\" Type=\"DraftFolder\"><Title>Draft</Title><Children>\n";
    // Runs on across chapters while the scene number in the title starts again, which keeps the
    // ids unique: chapter 2, scene 3, counted from zero, is 2 * 20 + 3 = SC-43 with the title
    // "Scene 4".
    int scene_index = 0;
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        binder += "<BinderItem UUID=\"CH-" + std::to_string(chapter) + "\" Type=\"Folder\"><Title>Chapter " +
                  std::to_string(chapter + 1) + "</Title><Children>\n";
        for (int scene = 0; scene < kScenesPerChapter; ++scene, ++scene_index) {
            const std::string id = "SC-" + std::to_string(scene_index);
            binder += "<BinderItem UUID=\"" + id + "\" Type=\"Text\"><Title>Scene " + std::to_string(scene + 1) +
                      "</Title></BinderItem>\n";
            write_file(package / "Files" / "Data" / id / "content.rtf", scene_rtf(scene_index));
            write_file(package / "Files" / "Data" / id / "synopsis.txt", "A synopsis.");
        }
        binder += "</Children></BinderItem>\n";
    }
    // Ends the Draft folder before opening Characters, so the sheets sit beside the draft and not
    // inside it.
    binder += "</Children></BinderItem>\n<BinderItem UUID=\"CHARS\" Type=\"Folder\"><Title>Characters</Title><Children>\n";
    for (int sheet = 0; sheet < kSheetCount; ++sheet) {
        const std::string id = "CHAR-" + std::to_string(sheet);
        binder += "<BinderItem UUID=\"" + id + "\" Type=\"Text\"><Title>Person " + std::to_string(sheet) +
                  "</Title></BinderItem>\n";
        write_file(package / "Files" / "Data" / id / "content.rtf",
                   "{\\rtf1\\ansi Role: mentor\\\nAlso known as: P" + std::to_string(sheet) + "}");
    }
    binder += "</Children></BinderItem></Binder><Author>Bench</Author></ScrivenerProject>\n";
    write_file(package / "Bench.scrivx", binder);
    return package;
}

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    // The process id keeps two benchmarks running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("pelmora-bench-scriv-" + std::to_string(::getpid()));
    const fs::path package = build_package(root);

    // Larger than any real run, so the first measurement replaces it.
    double best_ms = 1e18;
    size_t scene_count = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        auto parsed = pelmora::parser::scrivener::parse(package.string());
        // Taken before the result is checked. The parsed project is destroyed at the end of the
        // loop body, so freeing it is not part of the time either.
        const double elapsed = milliseconds_since(start);
        if (!parsed) {
            std::fprintf(stderr, "parse failed: %s\n", parsed.error().message.c_str());
            return 1;
        }
        scene_count = parsed->scenes.size();
        best_ms = std::min(best_ms, elapsed);
    }
    std::printf("scrivener::parse, %zu scenes, %d sheets: best of 5 %.1f ms\n", scene_count, kSheetCount, best_ms);

    // Whole copies of scene 7 are added until the text reaches 10 * 1024 * 1024 = 10,485,760
    // bytes, so it overshoots by less than one scene. The clock starts only after that.
    std::string large_rtf;
    while (large_rtf.size() < 10 * 1024 * 1024) large_rtf += scene_rtf(7);
    const auto start = Clock::now();
    const std::string plain = pelmora::parser::rtf::strip(large_rtf);
    const double strip_ms = milliseconds_since(start);
    // A megabyte is 1,048,576 bytes here, and the rate counts input, not output: 10 MB in 50 ms is
    // 10 / 0.05 = 200 MB/s.
    std::printf("rtf::strip, %.1f MB in, %.1f MB out: %.1f ms (%.0f MB/s)\n", large_rtf.size() / 1048576.0,
                plain.size() / 1048576.0, strip_ms, large_rtf.size() / 1048576.0 / (strip_ms / 1000.0));

    std::error_code ignored;
    // With the error code, a folder that cannot be removed neither throws nor changes the exit
    // status.
    fs::remove_all(root, ignored);
    return 0;
}
