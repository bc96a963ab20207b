// pelmora-invoke against a real data directory, and its list of commands
// against the interface's command map.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/core_fixture.hpp"
#include "support/temp_dir.hpp"

namespace pelmora {
namespace {

struct ToolRun {
    int status;
    std::string output;
};

// Runs the tool through the shell and returns its exit code with what it wrote to standard output;
// standard error is dropped. Callers must quote whatever the shell would otherwise split or
// expand.
ToolRun run_tool(const std::string& arguments) {
    std::string command = std::string(PELMORA_INVOKE_PATH) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
    int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so the code has to be extracted before it can
    // be compared with 0 or 1.
    return {WEXITSTATUS(status), output};
}

TEST(InvokeTool, SignedOutAndSignedInListing) {
    testing::TempDir dir;
    // The single quotes keep a temporary path with blanks in one piece. The trailing space lets
    // each call append its own arguments.
    auto data = "--data-dir '" + (dir.path() / "data").string() + "' ";
    auto signed_out = run_tool(data + "get_manuscripts");
    EXPECT_EQ(signed_out.status, 1);
    // A rejected command prints its text to standard output as well, followed by a newline; only
    // the exit code tells it from a result.
    EXPECT_EQ(signed_out.output, "Not authenticated\n");

    auto signed_in = run_tool(data + "--id-token " + testing::make_id_token("writer-1") + " get_manuscripts");
    EXPECT_EQ(signed_in.status, 0);
    EXPECT_EQ(signed_in.output, "[]\n");

    auto unknown = run_tool(data + "nope");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.output, "Command nope not found\n");

    // No ID token is given, yet the argument is what gets rejected: arguments are read before the
    // session is looked at.
    auto with_args = run_tool(data + "get_scenes '{\"manuscriptId\":3}'");
    EXPECT_EQ(with_args.status, 1);
    EXPECT_EQ(with_args.output,
              "invalid args `manuscriptId` for command `get_scenes`: invalid type: integer `3`, expected a string\n");
}

using CommandKeys = std::map<std::string, std::set<std::string>>;

// "name key key …" a line, as --list prints them.
CommandKeys read_listed_commands(const std::string& listing) {
    CommandKeys commands;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        // Indexing creates the entry even if no key follows, so a command without arguments is
        // listed with an empty set.
        auto& keys = commands[name];
        for (std::string key; words >> key;) keys.insert(key);
    }
    return commands;
}

// The entries of `CommandMap` in ui/src/bridge/commands.ts: each command's
// name and the keys of its `args` type.
CommandKeys read_interface_commands() {
    std::ifstream file(std::filesystem::path(PELMORA_SOURCE_DIR) / "ui" / "src" / "bridge" / "commands.ts");
    std::stringstream source;
    source << file.rdbuf();
    const std::string text = source.str();
    const auto begin = text.find("export interface CommandMap {");
    // An unreadable file leaves the text empty and ends here too. The empty map then fails the
    // size check in the test below.
    if (begin == std::string::npos) return {};
    // Cuts at the first closing brace that starts a line. The braces of the entries are indented,
    // so they do not end the map early.
    const std::string map = text.substr(begin, text.find("\n}", begin) - begin);
    // Group 1 is the command name and group 3 the inside of the `args` braces. With NoArgs group 3
    // takes no part in the match and reads as empty, which yields no keys. An args type with
    // braces nested inside it would be cut at the first closing one.
    const std::regex entry(R"((\w+):\s*\{\s*args:\s*(NoArgs|\{([^}]*)\}))");
    // The question mark of an optional key stays outside the group: `author?: string` gives
    // "author".
    const std::regex key(R"((\w+)\??:)");
    CommandKeys commands;
    for (std::sregex_iterator found(map.begin(), map.end(), entry), end; found != end; ++found) {
        auto& keys = commands[(*found)[1].str()];
        // Kept in a named string because the iterator below points into it for the whole loop.
        const std::string args = (*found)[3].str();
        for (std::sregex_iterator named(args.begin(), args.end(), key); named != end; ++named) {
            keys.insert((*named)[1].str());
        }
    }
    return commands;
}

// Every command the interface calls is one of the dispatcher's, with the
// same argument keys. The core may have commands the interface never calls.
TEST(InvokeTool, ListsTheCommandsTheInterfaceCallsWithTheirKeys) {
    auto listed = run_tool("--list");
    ASSERT_EQ(listed.status, 0);
    const CommandKeys core = read_listed_commands(listed.output);
    const CommandKeys interface = read_interface_commands();
    // Without this floor, a pattern that no longer fits the source would give an empty map and the
    // loop below would pass without checking anything.
    ASSERT_GE(interface.size(), 20u) << "no command map read from ui/src/bridge/commands.ts";
    for (const auto& [name, keys] : interface) {
        auto found = core.find(name);
        if (found == core.end()) {
            ADD_FAILURE() << "the interface calls " << name << ", which the core does not have";
            continue;
        }
        // The sets must be equal, so a key known to only one side fails in either direction,
        // optional keys included.
        EXPECT_EQ(found->second, keys) << name;
    }
}

}  // namespace
}  // namespace pelmora
