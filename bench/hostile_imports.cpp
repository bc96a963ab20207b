// Imports of files built to be expensive, each through pelmora-invoke in a
// process of its own (the whole command: start, sign-in, import, reply):
//
// - a Word document whose main part is 250 MiB, one scene of prose: the
//   peak resident memory of the importing process, against three times the
//   main part plus 64 MiB;
// - attribute floods under 1 MiB, in a Word document and in a Scrivener
//   binder: one element with 100,000 attributes, a file full of elements
//   with the most attributes allowed, and defaults declared in the document
//   type for every element: the time, against 1 s;
// - a Word document of two scenes that each name the same 20,000 people once,
//   all of them awaiting review: the time, against 2 s.
//
// Files are written by forked processes, so that this process stays small:
// a spawned process starts with its parent's resident size as its peak.
//
// Usage: bench_hostile_imports [--main-part-mib N] [--runs R]
// Exits 1 when a target is missed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "auth/id_token.hpp"

// Handed to posix_spawn so that the importing process inherits this one's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kFloodTargetMs = 1000.0;
constexpr double kNamesTargetMs = 2000.0;

// Exits with 2, apart from the 1 that main returns for a missed target. In a forked writer the
// same call ends only that child, and in_own_process then sees the status and fails in the parent.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "bench_hostile_imports: %s\n", message.c_str());
    std::exit(2);
}

// ---- files ---------------------------------------------------------------------

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) fail("cannot write " + path.string());
}

void write_docx(const fs::path& path, const std::string& document_xml) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) fail("cannot create " + path.string());
    // libzip borrows these bytes and reads them in zip_close, so document_xml must outlive that
    // call.
    zip_source_t* source = zip_source_buffer(archive, document_xml.data(), document_xml.size(), 0);
    if (zip_file_add(archive, "word/document.xml", source, ZIP_FL_ENC_UTF_8) < 0 || zip_close(archive) != 0) {
        fail("cannot write " + path.string());
    }
}

// document_type lands between the XML declaration and the root element, the one place where XML
// allows a document type declaration.
std::string main_part(const std::string& body, const std::string& document_type = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + document_type +
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
           "</w:body></w:document>";
}

// attributes is placed straight after the tag name, so it must be empty or start with a space, as
// the output of attributes() does. text goes in as it is and must not contain markup characters.
std::string paragraph(const std::string& text, const std::string& attributes = "") {
    return "<w:p" + attributes + "><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// The index makes every name different, since an XML element may not carry the same attribute
// twice.
std::string attributes(size_t count) {
    std::string text;
    for (size_t index = 0; index < count; ++index) text += " a" + std::to_string(index) + "=\"1\"";
    return text;
}

// Repeats `unit` to just under 1 MiB after `fixed` bytes of surrounding text.
std::string fill_to_one_mib(const std::string& unit, size_t fixed) {
    // fixed must be at least the size of everything the caller wraps around the result; the loop
    // then keeps the sum strictly below 1,048,576 bytes.
    std::string text;
    while (fixed + text.size() + unit.size() < (1u << 20)) text += unit;
    return text;
}

// A package in the newer layout: one scene under the draft, and `binder_body`
// (items) placed in the draft after it.
void write_package(const fs::path& package, const std::string& binder_items, const std::string& document_type = "") {
    // Clears the directory first, because write_file adds to what is there. The folder S below
    // must bear the UUID of the Text item in the binder, which ties the text to its entry.
    fs::remove_all(package);
    write_file(package / "Files" / "Data" / "S" / "content.rtf", "{\\rtf1 Mara read the letter.}");
    write_file(package / "Hostile.scrivx",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + document_type +
                   "<ScrivenerProject><Binder><BinderItem UUID=\"D\" Type=\"DraftFolder\"><Children>"
                   "<BinderItem UUID=\"S\" Type=\"Text\"><Title>One</Title></BinderItem>" +
                   binder_items + "</Children></BinderItem></Binder></ScrivenerProject>");
}

// For two attributes on w:t this yields an ATTLIST with d0 and d1, each defaulting to "1". A
// parser that applies declared defaults adds them to every such element, so a few bytes of markup
// stand for many attributes.
std::string declared_defaults(const char* root, const char* element, size_t count) {
    std::string text = std::string("<!DOCTYPE ") + root + " [<!ATTLIST " + element;
    for (size_t index = 0; index < count; ++index) text += " d" + std::to_string(index) + " CDATA \"1\"";
    return text + ">]>";
}

// Prose of varied words in paragraphs of about eighty bytes, one scene.
// Calls `on_paragraph` with each paragraph's text until the paragraphs'
// XML reaches `xml_bytes`.
void for_each_prose_paragraph(uint64_t xml_bytes, const std::function<void(const std::string&)>& on_paragraph) {
    static const char* kWords[] = {"the", "harbour", "Mara", "watched", "lights", "storm", "over", "water",
                                   "and", "she", "remembered", "a", "letter", "from", "Tomas", "never",
                                   "opened", "quietly", "through", "rain", "caf\xC3\xA9", "door", "salt",
                                   "road", "window", "evening", "boat", "morning", "coat", "stairs"};
    // The fixed seed makes two calls with the same xml_bytes deliver the same paragraphs. main
    // relies on this: it measures the text in one call and writes the file in another.
    std::mt19937 random(5);
    uint64_t made = 0;
    std::string text;
    // The size of an empty paragraph's tags, so made grows by exactly what paragraph(text) would
    // return without building that string.
    const uint64_t markup_bytes = paragraph("").size();
    while (made < xml_bytes) {
        // The same string is reused for each paragraph, so a callback must copy what it wants to
        // keep.
        text.clear();
        for (int word = 0; word < 14; ++word) {
            text += kWords[random() % std::size(kWords)];
            text += word == 13 ? "." : " ";
        }
        made += markup_bytes + text.size();
        on_paragraph(text);
    }
}

std::string names_document(size_t names) {
    std::mt19937 random(7);
    std::vector<std::string> cast;
    while (cast.size() < names) {
        std::string name = "Q";
        for (int letter = 0; letter < 6; ++letter) name += static_cast<char>('a' + random() % 26);
        cast.push_back(std::move(name));
    }
    // unique removes only neighbours that are equal, hence the sort. Dropping random duplicates
    // can leave slightly fewer names than asked for, but each one then occurs once in each scene.
    std::sort(cast.begin(), cast.end());
    cast.erase(std::unique(cast.begin(), cast.end()), cast.end());
    std::string first = "And so it began:", second = "And so it went on:";
    for (const auto& name : cast) first += " then met " + name + ",";
    // The second scene lists the same people in a different order from the sorted first one.
    std::shuffle(cast.begin(), cast.end(), random);
    for (const auto& name : cast) second += " then met " + name + ",";
    auto heading = [](const char* title) {
        return "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>" + std::string(title) +
               "</w:t></w:r></w:p>";
    };
    return main_part(heading("One") + paragraph(first) + heading("Two") + paragraph(second));
}

// Runs `work` in a forked process, so that what it allocates never counts
// toward the peaks measured later.
void in_own_process(const std::function<void()>& work) {
    // Text still in the buffer would be copied by fork and printed once by each process.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // The child works on a copy of the parent's memory, so only files carry results back;
        // variables changed inside work stay unchanged in the parent.
        work();
        std::fflush(stdout);
        // _exit skips exit handlers and does not flush stdio, hence the flush just before it.
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("a writing process failed");
    }
}

// ---- imports -------------------------------------------------------------------

struct ImportRun {
    double milliseconds = 0;
    double peak_mib = 0;
    std::string reply;
};

// Starts each import with no data directory, so no run profits from or pays for an earlier one,
// and removes it again after the clock has stopped.
ImportRun import_once(const fs::path& file, const fs::path& work) {
    const fs::path data_dir = work / "data";
    fs::remove_all(data_dir);
    const fs::path reply_path = work / "reply.txt";
    const std::string token = pelmora::auth::encode_base64url(R"({"alg":"none"})") + "." +
                              pelmora::auth::encode_base64url(R"({"sub":"bench-writer"})") + ".sig";
    std::vector<std::string> argv_text = {PELMORA_INVOKE_PATH, "--data-dir", data_dir.string(), "--id-token", token,
                                          "import_manuscript", "{\"filePath\":\"" + file.string() + "\"}"};
    // These pointers lead into the strings of argv_text, which must not change until the process
    // is started. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& text : argv_text) argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order: stdout is opened on the reply file, then stderr is made a
    // copy of it. Reversed, error messages would go to this program's stdout instead of the reply.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, reply_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    ImportRun run;
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, zero meaning success.
    if (spawned != 0) fail("cannot run " + argv_text[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child. RUSAGE_CHILDREN would give the highest peak among
    // all children waited for so far, so one large import would hide the later ones.
    wait4(pid, &status, 0, &usage);
    run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::ifstream reply(reply_path);
    std::getline(reply, run.reply);
    if (run.reply.size() > 110) run.reply = run.reply.substr(0, 107) + "...";
    fs::remove_all(data_dir);
    return run;
}

// The median time and highest peak of `runs` imports.
ImportRun measure(const fs::path& file, const fs::path& work, int runs) {
    std::vector<double> times;
    ImportRun figures;
    for (int run = 0; run < runs; ++run) {
        ImportRun once = import_once(file, work);
        times.push_back(once.milliseconds);
        // The peak is the worst of the runs while the time is their median; the reply is that of
        // the last run.
        figures.peak_mib = std::max(figures.peak_mib, once.peak_mib);
        figures.reply = once.reply;
    }
    std::sort(times.begin(), times.end());
    figures.milliseconds = times[times.size() / 2];
    return figures;
}

// Only prints and passes on met; the caller does the comparison. The wording follows the unit: MiB
// figures are compared with <=, times with <, and a new caller has to keep to that.
bool check(bool met, const std::string& what, double figure, const char* unit, double target) {
    std::printf("%s %-58s %9.1f %s (target %s %.0f)\n", met ? "  met   " : "  MISSED", what.c_str(), figure, unit,
                unit[0] == 'M' ? "at most" : "under", target);
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t main_part_mib = 250;
    int runs = 5;
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        if (option == "--main-part-mib") {
            main_part_mib = std::stoull(argv[index + 1]);
        } else if (option == "--runs") {
            runs = std::max(1, std::stoi(argv[index + 1]));
        } else {
            fail("unknown option " + option);
        }
    }
    const fs::path work = fs::temp_directory_path() / ("bench-hostile-" + std::to_string(getpid()));
    fs::create_directories(work);
    // Results are gathered with &=, which evaluates its right side even after a miss, so every
    // check is run and printed.
    bool all_met = true;

    // A large main part, one scene.
    const fs::path large = work / "Large.docx";
    uint64_t text_bytes = 0;
    // Adds up the text without storing it, which keeps this process small. The extra one stands
    // for a break after each paragraph.
    for_each_prose_paragraph(main_part_mib << 20, [&](const std::string& text) { text_bytes += text.size() + 1; });
    in_own_process([&] {
        std::string body;
        // The spare MiB covers the final paragraph's overshoot, so body does not have to be
        // reallocated and copied on the way.
        body.reserve((main_part_mib << 20) + (1 << 20));
        for_each_prose_paragraph(main_part_mib << 20, [&](const std::string& text) { body += paragraph(text); });
        write_docx(large, main_part(body));
    });
    int error = 0;
    zip_t* archive = zip_open(large.c_str(), ZIP_RDONLY, &error);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Takes the uncompressed size from the archive, so the memory limit rests on the part as
    // written, wrapper included.
    if (archive == nullptr || zip_stat(archive, "word/document.xml", 0, &stat) != 0) fail("cannot read back the file");
    zip_discard(archive);
    const double xml_mib = static_cast<double>(stat.size) / kMiB;
    std::printf("A large main part: %.1f MiB file, word/document.xml %.1f MiB, %.1f MiB of text in one scene\n",
                static_cast<double>(fs::file_size(large)) / kMiB, xml_mib, static_cast<double>(text_bytes) / kMiB);
    // At most three runs for this file, even though the default elsewhere is five.
    const ImportRun large_run = measure(large, work, std::min(runs, 3));
    // A refused import would use little memory and seem to meet the target, so a reply that does
    // not begin as a success ends the benchmark.
    if (!large_run.reply.starts_with("{\"id\"")) fail("the large main part was not imported: " + large_run.reply);
    std::printf("  import %.0f ms, peak %.1f MiB: %.2f times the main part, %.2f times the text\n",
                large_run.milliseconds, large_run.peak_mib, large_run.peak_mib / xml_mib,
                large_run.peak_mib / (static_cast<double>(text_bytes) / kMiB));
    // For a part of 250 MiB the limit is 3 * 250 + 64 = 814 MiB.
    all_met &= check(large_run.peak_mib <= 3 * xml_mib + 64, "peak memory, large main part", large_run.peak_mib,
                     "MiB", 3 * xml_mib + 64);
    fs::remove(large);

    // Attribute floods, each file under 1 MiB.
    struct Flood {
        std::string name;
        fs::path path;
        std::function<void(const fs::path&)> write;
    };
    // One such paragraph takes 2,252 bytes, so with 300 reserved for the wrapper 465 of them fit
    // into the MiB: about 119,000 attributes in all.
    const std::string cell = paragraph("Mara", attributes(256));
    // UUID and Type are attributes too, so 254 more bring the item to 256.
    const std::string item = "<BinderItem UUID=\"X\" Type=\"Text\"" + attributes(254) + "/>";
    const std::vector<Flood> floods = {
        {"docx, one element with 100,000 attributes", work / "Flood.docx",
         [](const fs::path& path) { write_docx(path, main_part(paragraph("Mara", attributes(100'000)))); }},
        {"docx, 1 MiB of elements with 256 attributes", work / "Full.docx",
         [&](const fs::path& path) { write_docx(path, main_part(fill_to_one_mib(cell, 300))); }},
        {"docx, 16 declared defaults on 1 MiB of elements", work / "Declared.docx",
         [](const fs::path& path) {
             // Each empty element takes 6 bytes, so about 174,600 fit. With 16 defaults each, that
             // comes to some 2.8 million attributes, none of them written out in the body.
             write_docx(path, main_part("<w:p><w:r>" + fill_to_one_mib("<w:t/>", 900) + "</w:r></w:p>",
                                        declared_defaults("w:document", "w:t", 16)));
         }},
        {"binder, one item with 100,000 attributes", work / "Flood.scriv",
         [](const fs::path& path) {
             write_package(path, "<BinderItem UUID=\"X\" Type=\"Text\"" + attributes(100'000) + "/>");
         }},
        {"binder, 1 MiB of items with 256 attributes", work / "Full.scriv",
         [&](const fs::path& path) { write_package(path, fill_to_one_mib(item, 400)); }},
        {"binder, 16 declared defaults on 1 MiB of items", work / "Declared.scriv",
         [](const fs::path& path) {
             write_package(path, fill_to_one_mib("<BinderItem UUID=\"X\" Type=\"Text\"></BinderItem>", 900),
                           declared_defaults("ScrivenerProject", "BinderItem", 16));
         }},
    };
    std::printf("Attribute floods (median of %d imports):\n", runs);
    for (const Flood& flood : floods) {
        in_own_process([&] { flood.write(flood.path); });
        const ImportRun run = measure(flood.path, work, runs);
        std::printf("  %-50s %7.1f ms  %s\n", flood.name.c_str(), run.milliseconds, run.reply.c_str());
        // Only the time is judged here. A flood may be refused or imported, and the reply printed
        // above shows which.
        all_met &= check(run.milliseconds < kFloodTargetMs, flood.name, run.milliseconds, "ms", kFloodTargetMs);
    }

    // Thousands of names awaiting review.
    const fs::path names = work / "Names.docx";
    // The two long paragraphs are built in the child as well, so this process is still small when
    // it starts the last imports.
    in_own_process([&] { write_docx(names, names_document(20'000)); });
    const ImportRun names_run = measure(names, work, runs);
    std::printf("Two scenes naming the same 20,000 people: %.1f KiB file, import %.0f ms, peak %.1f MiB\n",
                static_cast<double>(fs::file_size(names)) / 1024.0, names_run.milliseconds, names_run.peak_mib);
    all_met &= check(names_run.milliseconds < kNamesTargetMs, "20,000 names awaiting review", names_run.milliseconds,
                     "ms", kNamesTargetMs);

    fs::remove_all(work);
    return all_met ? 0 : 1;
}
