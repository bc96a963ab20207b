// Reading a message of the page's bridge: only the bridge's own, and none
// nested deeper than the cap, whatever the page sends.
#include <gtest/gtest.h>

#include <string>

#include "platform/page_message.hpp"

namespace pelmora::platform {
namespace {

// Hands raw message texts to read_page_call together with the token it should expect, and checks
// the call or the refusal that comes back. Nesting beyond the cap has its own error, while a wrong
// token, a missing command or text that is no JSON object share another. A call that is accepted
// carries JSON arguments or decoded bytes, the latter with their headers.
constexpr const char* kToken = "bridge-token";

// The message object is itself one level, so nested_args(127) reaches exactly 128 levels and
// nested_args(128) reaches 129.
std::string nested_args(size_t depth) {
    return R"({"token":"bridge-token","cmd":"get_manuscripts","args":)" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
}

TEST(PageMessage, RefusesWhatIsNotTheBridgesOwnOrNestsTooDeep) {
    const std::string too_deep = "IPC message refused: arguments nested deeper than 128 levels";
    // The two spaces are intended: the place of the command's name stays empty, even in rows where
    // the message has a readable one.
    const std::string not_allowed = "Command  not allowed by ACL";
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // empty: read as a call
    } cases[] = {
        {"the arguments nested 100,000 deep", nested_args(100'000), too_deep},
        {"100,000 brackets that are no JSON at all", std::string(100'000, '{'), too_deep},
        {"the message and its arguments at 128 levels", nested_args(127), ""},
        {"the message and its arguments at 129 levels", nested_args(128), too_deep},
        {"brackets inside a text do not count",
         R"({"token":"bridge-token","cmd":"x","args":{"title":")" + std::string(500, '[') + R"("}})", ""},
        {"another token", R"({"token":"guess","cmd":"get_manuscripts"})", not_allowed},
        {"no token", R"({"cmd":"get_manuscripts"})", not_allowed},
        {"a token that is no text", R"({"token":["bridge-token"],"cmd":"get_manuscripts"})", not_allowed},
        {"no command name", R"({"token":"bridge-token","cmd":7})", not_allowed},
        {"not JSON", "get_manuscripts", not_allowed},
        {"an array", R"(["bridge-token","get_manuscripts"])", not_allowed},
    };
    // The row of 100,000 opening braces gets the depth error although it is no JSON, so depth is
    // judged before validity. The 500 brackets within a title pass, because only those outside
    // texts count.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto call = read_page_call(row.text, kToken);
        if (row.error.empty()) {
            EXPECT_TRUE(call.has_value());
        } else {
            ASSERT_FALSE(call.has_value());
            EXPECT_EQ(call.error().message, row.error);
        }
    }
}

TEST(PageMessage, ReadsTheNameArgumentsBytesAndTextHeaders) {
    auto json_call = read_page_call(
        R"({"token":"bridge-token","cmd":"get_scenes","args":{"manuscriptId":"m1","nested":{"a":[1,2]}}})", kToken);
    ASSERT_TRUE(json_call.has_value());
    EXPECT_EQ(json_call->command, "get_scenes");
    EXPECT_EQ(json_call->args.dump(), R"({"manuscriptId":"m1","nested":{"a":[1,2]}})");
    EXPECT_FALSE(json_call->bytes);

    auto bytes_call = read_page_call(
        R"({"token":"bridge-token","cmd":"plugin:fs|write_file","bytes":"JVBERg==","headers":{"path":"%2Ftmp%2Fa.pdf","n":3}})",
        kToken);
    ASSERT_TRUE(bytes_call.has_value());
    // "JVBERg==" is base64 for the four bytes "%PDF".
    EXPECT_EQ(bytes_call->bytes, "%PDF");
    // The header "n" holds a number and is left out without refusing the call; the path stays
    // percent-encoded.
    EXPECT_EQ(bytes_call->headers, (std::map<std::string, std::string>{{"path", "%2Ftmp%2Fa.pdf"}}));
    // The message has no "args", which reads as an empty object and not as null.
    EXPECT_EQ(bytes_call->args.dump(), "{}");
}

}  // namespace
}  // namespace pelmora::platform
