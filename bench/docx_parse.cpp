// Times docx::parse on a generated novel laid out the way Word writes one
// (revision ids on every paragraph and run, words split across runs), at
// 150,000 words and at five times that, and reports peak memory. Each parse
// runs in a fresh process of this program so that its peak is its own.
//
// Usage: bench_docx_parse [--words N]      generate, run, print the figures
//        bench_docx_parse --parse FILE     (internal) parse FILE and report
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "parser/docx/docx_reader.hpp"

namespace {

// An odd count, so the middle entry after sorting is the exact median: index 3 of seven timings.
constexpr int kRuns = 7;

// Builds the document part in memory, one paragraph at a time, until the words in body paragraphs
// reach word_target. Chapter and scene headings are not counted, and the last paragraph can carry
// the total up to 118 words past the target. The seed is fixed, so a given target yields the same
// XML on every run.
std::string generate_document_xml(uint64_t word_target) {
    static const char* kWords[] = {"the", "harbour", "Mara", "watched", "lights", "storm", "over", "water",
                                   "and", "she", "remembered", "a", "letter", "from", "Tomas", "never",
                                   "opened", "quietly", "through", "rain", "caf\xC3\xA9", "\xC3\xA9t\xC3\xA9", "door"};
    std::mt19937 random(42);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    // Eight hex digits and the terminating null fill rsid exactly. Each call draws from the shared
    // generator, so adding or removing a call changes the text generated after it.
    auto run_open = [&] {
        char rsid[9];
        std::snprintf(rsid, sizeof rsid, "%08X", static_cast<unsigned>(random()));
        return std::string("<w:r w:rsidRPr=\"") + rsid +
               "\"><w:rPr><w:rFonts w:ascii=\"Garamond\" w:hAnsi=\"Garamond\"/><w:lang w:val=\"en-GB\"/></w:rPr>"
               "<w:t xml:space=\"preserve\">";
    };
    uint64_t words = 0, chapter = 0;
    while (words < word_target) {
        // A paragraph adds at most 119 words, so the count cannot step over this 120-word window:
        // from 4,999 it reaches at most 5,118. Short paragraphs can land in it more than once, as
        // at 0, 40 and 80, and each landing opens a new chapter.
        if (words % 5000 < 120) {
            ++chapter;
            xml += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Chapter " + std::to_string(chapter) +
                   "</w:t></w:r></w:p>";
        } else if (random() % 15 == 0) {
            xml += "<w:p><w:r><w:t>Scene " + std::to_string(random() % 9 + 2) + "</w:t></w:r></w:p>";
        }
        xml += "<w:p w:rsidR=\"00A1B2C3\" w:rsidRDefault=\"00A1B2C3\"><w:pPr><w:spacing w:after=\"120\"/></w:pPr>";
        xml += run_open();
        const int paragraph_words = 40 + static_cast<int>(random() % 80);
        for (int index = 0; index < paragraph_words; ++index) {
            std::string word = kWords[random() % std::size(kWords)];
            // The cut after two bytes falls between characters for every word in kWords: the one
            // that starts with a two-byte letter is split right after it. A new word whose second
            // letter takes two bytes would be cut inside that letter.
            if (random() % 25 == 0 && word.size() > 3) {
                // Word splits a word where formatting or a revision mark changes.
                xml += word.substr(0, 2) + "</w:t></w:r>" + run_open() + word.substr(2);
            } else {
                xml += word;
            }
            xml += index + 1 == paragraph_words ? "." : (random() % 12 == 0 ? ", " : " ");
        }
        xml += "</w:t></w:r></w:p>";
        words += static_cast<uint64_t>(paragraph_words);
    }
    return xml + "<w:sectPr/></w:body></w:document>";
}

void write_docx(const std::string& path, const std::string& xml) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The final zero tells libzip not to take ownership of the buffer. The bytes are read only
    // when zip_close writes the archive, so xml must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, xml.data(), xml.size(), 0);
    zip_file_add(archive, "word/document.xml", source, ZIP_FL_ENC_UTF_8);
    if (archive == nullptr || zip_close(archive) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Runs in the child process. Its one line of output (words, scenes, median, best, peak) is read
// back by measure with a matching fscanf, so the two formats must change together. Errors go to
// stderr, which leaves that line missing and makes measure stop.
int parse_and_report(const std::string& path) {
    std::vector<double> milliseconds;
    size_t scenes = 0, words = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        auto manuscript = pelmora::parser::docx::parse(path);
        // The clock stops before manuscript is destroyed, so releasing the result is not part of
        // the timing.
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!manuscript) {
            std::fprintf(stderr, "parse failed: %s\n", manuscript.error().message.c_str());
            return 1;
        }
        scenes = manuscript->scenes.size();
        // Reset on each run, so the figure is that of the last parse and not a sum over seven.
        words = 0;
        for (const auto& scene : manuscript->scenes) words += scene.word_count;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB.
    std::printf("%zu %zu %.1f %.1f %.1f\n", words, scenes, milliseconds[kRuns / 2], milliseconds.front(),
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

struct Figures {
    size_t words = 0, scenes = 0;
    double median_ms = 0, best_ms = 0, peak_mib = 0;
};

Figures measure(const char* self, uint64_t word_target, const std::filesystem::path& dir) {
    const auto path = (dir / ("novel-" + std::to_string(word_target) + ".docx")).string();
    write_docx(path, generate_document_xml(word_target));
    // popen passes the string to a shell; the quotes keep a path with spaces in one piece.
    const std::string command = std::string("'") + self + "' --parse '" + path + "'";
    Figures figures;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr || std::fscanf(child, "%zu %zu %lf %lf %lf", &figures.words, &figures.scenes,
                                        &figures.median_ms, &figures.best_ms, &figures.peak_mib) != 5) {
        std::fprintf(stderr, "the measuring process failed\n");
        std::exit(1);
    }
    pclose(child);
    std::printf("%8zu words  %5zu scenes  %7.1f KiB file  median %7.1f ms  best %7.1f ms  peak %6.1f MiB\n",
                figures.words, figures.scenes, std::filesystem::file_size(path) / 1024.0, figures.median_ms,
                figures.best_ms, figures.peak_mib);
    std::fflush(stdout);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--parse") return parse_and_report(argv[2]);
    uint64_t words = 150'000;
    if (argc == 3 && std::string(argv[1]) == "--words") words = std::stoull(argv[2]);

    const auto dir = std::filesystem::temp_directory_path() / ("bench-docx-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::printf("docx::parse, median of %d runs each, peak resident memory of the parsing process\n", kRuns);
    std::fflush(stdout);
    // The resolved path lets the program start itself again even when it was found through PATH.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const Figures base = measure(self.c_str(), words, dir);
    const Figures five_times = measure(self.c_str(), words * 5, dir);
    // Compares medians: 200 ms and 1,000 ms print 5.00, which is linear growth.
    std::printf("5x the text costs %.2fx the time\n", five_times.median_ms / base.median_ms);
    std::filesystem::remove_all(dir);
    return 0;
}
