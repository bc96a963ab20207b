// Times a whole import of a generated novel: through the real command (the
// dispatcher, a started core over a temporary data directory, a signed-in
// user) and phase by phase (parse, detect, copy, extract, write: the pieces
// the command calls, in its order). A 150,000-word novel as a Word document
// and as a Scrivener package, then five times the text; pandoc's plain-text
// extraction of the same Word document is timed alongside. Every measurement
// runs in a fresh process of this program so that its peak memory is its own.
//
// Usage: bench_import [--words N] [--runs R]
//        bench_import --generate DIR [--words N]   only write the two files (for profiling)
//        bench_import --child command|phases FILE DATA_DIR   (internal)
// Exits 1 when a target is missed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core_state.hpp"
#include "app/dispatcher.hpp"
#include "auth/id_token.hpp"
#include "commands/session_commands.hpp"
#include "common/rfc3339_clock.hpp"
#include "db/statement.hpp"
#include "import/import_manuscript.hpp"
#include "import_novel.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Both sizes are generated from the same seed, so a second run of the program builds the same
// novel, and the larger text opens with the same scenes as the smaller one.
constexpr uint32_t kSeed = 20240611;
// Least allowed ratio of pandoc's median time to the import's: 12,000 ms against 800 ms gives 15
// and passes, against 1,500 ms it gives 8 and misses.
constexpr double kPandocSpeedupTarget = 10.0;
constexpr double kPeakMemoryTargetMiB = 100.0;
// Largest allowed ratio between the median times for five times the text and for the text itself.
// Cost that grows in step with the words gives 5.0, so 5.5 leaves a tenth on top; quadratic cost
// would give about 25.
constexpr double kFiveTimesTarget = 5.5;
// Index i names phase_ms[i], so this order has to match the order in which run_phases fills that
// array.
constexpr const char* kPhaseNames[] = {"parse", "detect", "copy", "extract", "write"};

double elapsed_ms(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Linux reports ru_maxrss in KiB, hence one division for MiB. It is a high-water mark and never
// falls, so memory freed before the call still counts.
double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Exit code 2 keeps a broken run apart from a missed target, which gives 1. In a child process the
// code reaches run_child through pclose.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "bench_import: %s\n", message.c_str());
    std::exit(2);
}

// ---- inside a measuring process ----------------------------------------------

struct BenchCore {
    std::unique_ptr<pelmora::CoreState> core;
};

// run_phases asks for the signed-in user, so a token is built here in the three-part JWT shape:
// header, claims and signature, joined by dots. A step that fails ends the process through fail,
// so the caller gets a started core.
BenchCore start_signed_in_core(const fs::path& data_dir) {
    auto app = pelmora::make_headless_app_handle(data_dir / "com.pelmora.desktop");
    auto core = pelmora::setup_core(std::move(app));
    if (!core) fail("core failed to start: " + core.error().message);
    const std::string id_token = pelmora::auth::encode_base64url(R"({"alg":"none"})") + "." +
                                 pelmora::auth::encode_base64url(R"({"sub":"bench-writer"})") + ".sig";
    auto restored = pelmora::auth_restore_session((*core)->auth, "access-bench", id_token);
    if (!restored) fail("sign-in failed: " + restored.error().message);
    return BenchCore{std::move(*core)};
}

// Expects a query whose first column is a whole number, such as a count. The statement is declared
// after the connection and so is destroyed before it, while the connection is still held.
int64_t count_rows(pelmora::CoreState& core, const char* sql) {
    auto connection = core.db.connection.lock();
    if (!connection) fail(connection.error().message);
    auto statement = pelmora::Statement::prepare((*connection)->get(), sql);
    if (!statement || !statement->step() || !statement->column_count()) fail(std::string("cannot run ") + sql);
    return std::stoll(statement->column_text(0));
}

// Prints: total_ms peak_mib baseline_mib scenes characters links
int run_command(const std::string& file, const fs::path& data_dir) {
    auto bench_core = start_signed_in_core(data_dir);
    auto& core = *bench_core.core;
    const double baseline = peak_mib();

    // The path goes into a JSON string below, so a quote or backslash in it gets a backslash in
    // front; unescaped it would end the string early or start an escape.
    std::string escaped;
    for (char c : file) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    // The command answers through a callback, so a promise carries the reply back here. The lambda
    // refers to the local promise, which is why the function must not leave before future.get()
    // has returned.
    std::promise<pelmora::CommandReply> answered;
    auto future = answered.get_future();
    const auto start = Clock::now();
    const bool handled = pelmora::dispatch_command(
        core, pelmora::CommandCall{"import_manuscript", R"({"filePath":")" + escaped + R"("})", false},
        [&answered](pelmora::CommandReply reply) { answered.set_value(std::move(reply)); });
    if (!handled) fail("import_manuscript is no command");
    const auto reply = future.get();
    // Time and peak are taken before the row counts, so those three queries add to neither.
    const double total = elapsed_ms(start);
    const double peak = peak_mib();
    if (!reply.ok) fail("import failed: " + reply.body);
    // run_child reads exactly these six numbers in this order, and measure_import picks them out
    // by index.
    std::printf("%.2f %.2f %.2f %lld %lld %lld\n", total, peak, baseline,
                static_cast<long long>(count_rows(core, "SELECT count(*) FROM scenes")),
                static_cast<long long>(count_rows(core, "SELECT count(*) FROM characters")),
                static_cast<long long>(count_rows(core, "SELECT count(*) FROM scene_characters")));
    return 0;
}

// The command's own steps (import/import_manuscript.hpp), called in its
// order, each timed. Prints the five phase times, then the peak.
int run_phases(const std::string& file, const fs::path& data_dir) {
    using namespace pelmora;
    auto bench_core = start_signed_in_core(data_dir);
    auto& core = *bench_core.core;
    auto user = auth::require_user_sub(core.auth);
    if (!user) fail(user.error().message);
    // Filled in the order of kPhaseNames. The core's start and the sign-in lie before the first
    // clock reading and so outside the phase times.
    double phase_ms[5] = {};

    auto start = Clock::now();
    auto parsed = import::read_manuscript_file(file);
    if (!parsed) fail(parsed.error().message);
    phase_ms[0] = elapsed_ms(start);

    start = Clock::now();
    import::ImportPlan plan = import::plan_import(*parsed, *user, format_rfc3339_utc(core.app.clock()));
    phase_ms[1] = elapsed_ms(start);

    start = Clock::now();
    auto copy = import::copy_manuscript_file(core.app.data_dir, file, plan);
    if (!copy) fail(copy.error().message);
    phase_ms[2] = elapsed_ms(start);

    // The characters are put into the plan, which store_import writes next, so this step has to
    // run before the write phase.
    start = Clock::now();
    import::find_characters(*parsed, plan);
    phase_ms[3] = elapsed_ms(start);

    start = Clock::now();
    if (auto stored = import::store_import(core.db, plan, *copy); !stored) fail(stored.error().message);
    phase_ms[4] = elapsed_ms(start);

    for (double ms : phase_ms) std::printf("%.2f ", ms);
    std::printf("%.2f\n", peak_mib());
    return 0;
}

// ---- the driving process -------------------------------------------------------

std::vector<double> run_child(const std::string& self, const char* mode, const fs::path& file,
                              const fs::path& data_dir, size_t expected_numbers) {
    fs::create_directories(data_dir);
    // popen hands the line to a shell, and the generated file names contain spaces; the single
    // quotes keep each path one argument.
    const std::string command = "'" + self + "' --child " + mode + " '" + file.string() + "' '" +
                                data_dir.string() + "'";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) fail("cannot start " + command);
    std::vector<double> numbers;
    // Reading stops at the end of the output or at the first text that is no number. An error
    // message from fail goes to stderr and does not get in here; a child that stopped early shows
    // up as too few numbers.
    double number = 0;
    while (std::fscanf(child, "%lf", &number) == 1) numbers.push_back(number);
    const int status = pclose(child);
    fs::remove_all(data_dir);
    if (status != 0 || numbers.size() != expected_numbers) fail(std::string("the measuring process failed: ") + mode);
    return numbers;
}

// Takes a copy, so the caller's list keeps its order. An even count gives the mean of the middle
// two: 8, 2, 6, 4 sorts to 2, 4, 6, 8 and yields 5. The list must not be empty, which main ensures
// by keeping runs at 1 or more.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct ImportFigures {
    double total_ms = 0;      // median over the command runs
    double best_ms = 0;
    double peak_mib = 0;      // highest over the command runs
    double baseline_mib = 0;  // the started core before the import
    double phase_ms[5] = {};  // medians over the phase runs
    double phase_peak_mib = 0;
    // Row counts from the last command run; each run imports the same file into a new data
    // directory.
    long long scenes = 0, characters = 0, links = 0;
};

uint64_t size_on_disk(const fs::path& path) {
    if (fs::is_regular_file(path)) return fs::file_size(path);
    uint64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    return bytes;
}

ImportFigures measure_import(const std::string& self, const fs::path& file, const fs::path& work, int runs) {
    ImportFigures figures;
    std::vector<double> totals;
    std::vector<std::vector<double>> phases(5);
    for (int run = 0; run < runs; ++run) {
        // A new data directory per run means that no run finds rows left by an earlier one.
        const auto reply = run_child(self, "command", file, work / ("data-" + std::to_string(run)), 6);
        totals.push_back(reply[0]);
        figures.peak_mib = std::max(figures.peak_mib, reply[1]);
        figures.baseline_mib = std::max(figures.baseline_mib, reply[2]);
        figures.scenes = static_cast<long long>(reply[3]);
        figures.characters = static_cast<long long>(reply[4]);
        figures.links = static_cast<long long>(reply[5]);
    }
    for (int run = 0; run < runs; ++run) {
        const auto reply = run_child(self, "phases", file, work / ("phases-" + std::to_string(run)), 6);
        for (size_t phase = 0; phase < 5; ++phase) phases[phase].push_back(reply[phase]);
        figures.phase_peak_mib = std::max(figures.phase_peak_mib, reply[5]);
    }
    figures.total_ms = median(totals);
    figures.best_ms = *std::min_element(totals.begin(), totals.end());
    for (size_t phase = 0; phase < 5; ++phase) figures.phase_ms[phase] = median(phases[phase]);

    std::printf("%-34s %6.1f MiB  %5lld scenes  %4lld characters  %6lld links\n", file.filename().c_str(),
                static_cast<double>(size_on_disk(file)) / (1024.0 * 1024.0), figures.scenes, figures.characters,
                figures.links);
    std::printf("  import (command)  median %8.1f ms  best %8.1f ms  peak %6.1f MiB (core before import %5.1f MiB)\n",
                figures.total_ms, figures.best_ms, figures.peak_mib, figures.baseline_mib);
    std::printf("  phases (medians) ");
    // This is a sum of medians, not the median of the sums: parse times 1, 2, 9 with write times
    // 9, 2, 1 give 2 + 2 = 4, though the three runs took 10, 4 and 10.
    double sum = 0;
    for (size_t phase = 0; phase < 5; ++phase) {
        std::printf(" %s %.1f", kPhaseNames[phase], figures.phase_ms[phase]);
        sum += figures.phase_ms[phase];
    }
    std::printf("  = %.1f ms  peak %.1f MiB\n", sum, figures.phase_peak_mib);
    std::fflush(stdout);
    return figures;
}

struct PandocFigures {
    double median_ms = 0;
    double peak_mib = 0;
};

// `pandoc -t plain FILE`, its output thrown away; timed from spawn to exit.
PandocFigures measure_pandoc(const fs::path& file, int runs) {
    PandocFigures figures;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string path = file.string();
        char* argv[] = {const_cast<char*>("pandoc"), const_cast<char*>("-t"), const_cast<char*>("plain"),
                        const_cast<char*>(path.c_str()), nullptr};
        pid_t pid = 0;
        const auto start = Clock::now();
        // Searches PATH for the program. Failure comes back as the return value, not through
        // errno, so it is checked directly.
        const int spawned = posix_spawnp(&pid, "pandoc", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) fail("cannot run pandoc (run bench/run-import-bench.sh, which installs it)");
        int status = 0;
        rusage usage{};
        // wait4 returns the resource usage of just this child, where getrusage with
        // RUSAGE_CHILDREN would give the largest over all children waited for, the measuring
        // processes included.
        wait4(pid, &status, 0, &usage);
        times.push_back(elapsed_ms(start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("pandoc failed on " + path);
        figures.peak_mib = std::max(figures.peak_mib, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    figures.median_ms = median(times);
    std::printf("  pandoc -t plain   median %8.1f ms  peak %6.1f MiB\n", figures.median_ms, figures.peak_mib);
    std::fflush(stdout);
    return figures;
}

bool check(bool met, const char* what, double figure, const char* comparison, double target) {
    std::printf("%s %-44s %8.2f %s %.2f\n", met ? "  met   " : "  MISSED", what, figure, comparison, target);
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--child") {
        const std::string mode = argv[2];
        if (mode == "command") return run_command(argv[3], argv[4]);
        if (mode == "phases") return run_phases(argv[3], argv[4]);
        fail("unknown mode " + mode);
    }
    uint64_t words = 150'000;
    int runs = 5;
    std::optional<fs::path> generate_only;
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string flag = argv[index];
        if (flag == "--generate") {
            generate_only = argv[index + 1];
        } else if (flag == "--words") {
            words = std::stoull(argv[index + 1]);
        } else if (flag == "--runs") {
            // median and min_element need at least one value, so 0 and negative numbers become 1.
            runs = std::max(1, std::stoi(argv[index + 1]));
        } else {
            fail("usage: bench_import [--words N] [--runs R]");
        }
    }

    if (generate_only) {
        bench::NovelGenerator generator(kSeed);
        const auto novel = generator.generate(words);
        fs::create_directories(*generate_only);
        bench::write_docx(*generate_only / "The Salt Road.docx", novel);
        bench::write_scriv(*generate_only / "The Salt Road.scriv", novel);
        return 0;
    }

    // Linux link to the running executable. It gives a full path, so the children start whatever
    // the current directory is and however the program was called.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const fs::path work = fs::temp_directory_path() / ("bench-import-" + std::to_string(getpid()));
    fs::create_directories(work);

    std::printf("import_manuscript: %d fresh processes per figure (warm file cache); peak = resident set of the "
                "whole process\n\n",
                runs);
    std::map<std::string, ImportFigures> results;
    PandocFigures pandoc;
    for (const uint64_t target : {words, words * 5}) {
        bench::NovelGenerator generator(kSeed);
        const auto novel = generator.generate(target);
        // novel.words is the count really reached, which can lie above the target because scenes
        // are finished, so the file name shows the true size while the results are keyed by the
        // target.
        const std::string stem = "The Salt Road " + std::to_string(novel.words);
        const fs::path docx = work / (stem + ".docx");
        const fs::path scriv = work / (stem + ".scriv");
        bench::write_docx(docx, novel);
        bench::write_scriv(scriv, novel);
        std::printf("%llu words, %zu chapters\n", static_cast<unsigned long long>(novel.words), novel.chapters.size());
        results["docx" + std::to_string(target)] = measure_import(self, docx, work, runs);
        if (target == words) pandoc = measure_pandoc(docx, std::min(runs, 3));
        results["scriv" + std::to_string(target)] = measure_import(self, scriv, work, runs);
        std::printf("\n");
    }
    fs::remove_all(work);

    // These keys were filled in the loop, so [] finds them and inserts nothing; references into a
    // map also stay valid.
    const auto& docx = results["docx" + std::to_string(words)];
    const auto& docx_large = results["docx" + std::to_string(words * 5)];
    const auto& scriv = results["scriv" + std::to_string(words)];
    const auto& scriv_large = results["scriv" + std::to_string(words * 5)];
    const double speedup = pandoc.median_ms / docx.total_ms;
    std::printf("pandoc / import (.docx): %.1fx\n", speedup);
    std::printf("targets:\n");
    bool met = true;
    // &= evaluates its right side even when met is already false, so a missed target does not hide
    // the lines after it.
    met &= check(speedup >= kPandocSpeedupTarget, ".docx import faster than pandoc by", speedup, ">=",
                 kPandocSpeedupTarget);
    met &= check(docx.peak_mib < kPeakMemoryTargetMiB, ".docx import peak memory (MiB)", docx.peak_mib, "<",
                 kPeakMemoryTargetMiB);
    met &= check(docx_large.total_ms / docx.total_ms <= kFiveTimesTarget, ".docx: 5x the text costs (x the time)",
                 docx_large.total_ms / docx.total_ms, "<=", kFiveTimesTarget);
    met &= check(scriv_large.total_ms / scriv.total_ms <= kFiveTimesTarget, ".scriv: 5x the text costs (x the time)",
                 scriv_large.total_ms / scriv.total_ms, "<=", kFiveTimesTarget);
    return met ? 0 : 1;
}
