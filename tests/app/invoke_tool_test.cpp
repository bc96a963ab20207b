// pelmora-invoke against a real data directory.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "support/core_fixture.hpp"
#include "support/temp_dir.hpp"

namespace pelmora {
namespace {

struct ToolRun {
    int status;
    std::string output;
};

ToolRun run_tool(const std::string& arguments) {
    std::string command = std::string(PELMORA_INVOKE_PATH) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
    int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

TEST(InvokeTool, SignedOutAndSignedInListing) {
    testing::TempDir dir;
    auto data = "--data-dir '" + (dir.path() / "data").string() + "' ";
    auto signed_out = run_tool(data + "get_manuscripts");
    EXPECT_EQ(signed_out.status, 1);
    EXPECT_EQ(signed_out.output, "Not authenticated\n");

    auto signed_in = run_tool(data + "--id-token " + testing::make_id_token("writer-1") + " get_manuscripts");
    EXPECT_EQ(signed_in.status, 0);
    EXPECT_EQ(signed_in.output, "[]\n");

    auto unknown = run_tool(data + "nope");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.output, "Command nope not found\n");

    auto with_args = run_tool(data + "get_scenes '{\"manuscriptId\":3}'");
    EXPECT_EQ(with_args.status, 1);
    EXPECT_EQ(with_args.output,
              "invalid args `manuscriptId` for command `get_scenes`: invalid type: integer `3`, expected a string\n");
}

}  // namespace
}  // namespace pelmora
