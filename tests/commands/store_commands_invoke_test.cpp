// pelmora-invoke runs every store command against a seeded data directory,
// through the real dispatcher, as a separate process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/core_fixture.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

struct InvokeResult {
    // Stays -1 when the pipe cannot be opened, and is set to -1 when the process did not exit by
    // itself, so it cannot be mistaken for an exit status, which is 0 or more.
    int exit_code = -1;
    std::string output;
};

// The line is run by a shell, which is why paths and JSON are put in single quotes; the command
// name is not quoted and must be one plain word. Input comes from /dev/null, so the tool cannot
// wait for the terminal. Only standard output is captured, so error texts in the cases have to be
// printed there.
InvokeResult invoke(const std::filesystem::path& data_dir, const std::string& id_token, const std::string& command,
                    const std::string& args_json) {
    // Paths, tokens and the JSON of these cases hold no single quote.
    const std::string line = std::string("'") + PELMORA_INVOKE_PATH + "' --data-dir '" + data_dir.string() +
                             "' --id-token '" + id_token + "' " + command + " '" + args_json + "' </dev/null";
    InvokeResult result;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return result;
    // fread returns 0 at the end of the output, once the tool has closed its side. Appending by
    // count keeps the last, partly filled block exact and does not stop at a zero byte.
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), read);
    // pclose waits for the process and returns a wait status, not the exit code. The code may be
    // taken out of it only if the process ended normally, not by a signal.
    int status = pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(PelmoraInvoke, RunsEachStoreCommandAgainstASeededStore) {
    auto started = start_core();
    seed_library(*started->core, "ann");
    // This is a copy, needed because the core that holds the path is destroyed just below.
    const auto data_dir = started->core->app.data_dir;
    // Closed, so that each run of the tool is the store's only user.
    started->core.reset();
    const std::string token = make_id_token("ann");

    struct Case {
        const char* command;
        const char* args;
        int exit_code;
        // Only the start is compared, since the id of a new character is not known beforehand. The
        // short answers include their newline, so for them the end of the line is checked too.
        std::string output_starts_with;
    };
    // In order: the reads first, then the changes, the manuscript last.
    const Case cases[] = {
        {"get_manuscripts", "{}", 0, R"([{"id":"m","title":"The Salt Road",)"},
        {"get_manuscript", R"({"id":"m"})", 0, R"({"id":"m","title":"The Salt Road",)"},
        {"get_scenes", R"({"manuscriptId":"m"})", 0, R"([{"id":"s1","manuscript_id":"m",)"},
        {"get_characters", R"({"manuscriptId":"m"})", 0, R"([{"id":"c1","manuscript_id":"m","canonical_name":"Mara",)"},
        {"get_scene_characters", R"({"manuscriptId":"m"})", 0, R"([{"scene_id":"s1",)"},
        {"get_character_connections", R"({"manuscriptId":"m"})", 0,
         R"([{"character_id_a":"c1","character_id_b":"c2","shared_scene_count":1}])"},
        {"get_analysis_cache", R"({"manuscriptId":"m","versionHash":"h1"})", 0, R"({"id":"a2",)"},
        {"update_manuscript", R"({"manuscriptId":"m","title":" Salt ","author":null})", 0, "null\n"},
        {"set_narrator", R"({"manuscriptId":"m","narratorName":"Mara"})", 0, "null\n"},
        {"add_character", R"({"manuscriptId":"m","name":""})", 1, "name cannot be empty\n"},
        {"add_character", R"({"manuscriptId":"m","name":"Ines"})", 0, R"({"id":")"},
        {"approve_character", R"({"characterId":"c2"})", 0, "null\n"},
        {"merge_characters", R"({"sourceId":"c2","targetId":"c1"})", 0, "null\n"},
        {"delete_character", R"({"characterId":"c1"})", 0, "null\n"},
        {"delete_analysis_cache_by_type", R"({"manuscriptId":"m","analysisType":"deep"})", 0, "null\n"},
        {"delete_analysis_cache", R"({"manuscriptId":"m"})", 0, "null\n"},
        {"get_manuscript", R"({"id":"m"})", 0, R"({"id":"m","title":"Salt","author":null,)"},
        {"delete_manuscript", R"({"id":"m"})", 0, "null\n"},
        {"get_manuscripts", "{}", 0, "[]\n"},
    };
    // The cases share one data directory, so each run sees what the earlier ones stored. The title
    // given as " Salt " is read back as "Salt" by the second get_manuscript, and c1 has to survive
    // the merge so that delete_character still finds it. Reordering the cases changes the expected
    // outputs.
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.command) + " " + test.args);
        auto result = invoke(data_dir, token, test.command, test.args);
        EXPECT_EQ(result.exit_code, test.exit_code) << result.output;
        // If the output is shorter than the expected start, substr returns what there is. Empty
        // output therefore fails the comparison and does not throw.
        EXPECT_EQ(result.output.substr(0, test.output_starts_with.size()), test.output_starts_with) << result.output;
    }
}

}  // namespace
}  // namespace pelmora::testing
