// The encoders of query values, form values and path segments, and the two
// decoders, which differ only in what "+" means.
#include <gtest/gtest.h>

#include "common/percent_encoding.hpp"

namespace pelmora {
namespace {

// The function pointer in each row lets one loop cover three encoders whose kept bytes differ. A
// tilde survives percent_encode and percent_encode_path_segment but becomes %7E in form_urlencode,
// and a dot is kept in a query yet becomes %2E in a path segment, so ".." can't stand there as a
// step to the parent folder.
TEST(PercentEncoding, EachEncoderKeepsItsOwnBytes) {
    struct Case {
        const char* name;
        std::string (*encode)(std::string_view);
        const char* text;
        const char* encoded;
    } cases[] = {
        {"query: unreserved kept", percent_encode, "AZaz09-._~", "AZaz09-._~"},
        {"query: space and delimiters", percent_encode, "a b/c:d", "a%20b%2Fc%3Ad"},
        {"query: plus and percent", percent_encode, "+&=?%", "%2B%26%3D%3F%25"},
        {"query: UTF-8 bytes", percent_encode, "\xC3\xA9", "%C3%A9"},
        {"form: space is plus, star kept, tilde escaped", form_urlencode, "a b*~@", "a+b*%7E%40"},
        {"path segment: dots and slashes escaped", percent_encode_path_segment, "../a b~_-", "%2E%2E%2Fa%20b~_-"},
    };
    for (const auto& row : cases) EXPECT_EQ(row.encode(row.text), row.encoded) << row.name;
}

// An escape counts only when two hex digits follow the percent sign; otherwise the percent sign is
// kept and decoding goes on with the next character. In "%+5" the plus is therefore still decoded
// by itself, giving "% 5" in a query.
TEST(PercentEncoding, DecodesLeniently) {
    struct Case {
        const char* name;
        const char* encoded;
        // The two expectations differ only where a raw plus occurs. An escaped plus must not
        // become a space, so plus signs can't be replaced after the escapes are decoded.
        const char* query_value;
        const char* path;
    } cases[] = {
        {"plus is a space in a query, itself in a path; escaped plus stays", "a+b%2Bc", "a b+c", "a+b+c"},
        {"lower-case hex", "%2f%2F", "//", "//"},
        {"escape cut short at the end", "abc%4", "abc%4", "abc%4"},
        {"lone percent at the end", "100%", "100%", "100%"},
        {"not hex", "%zz", "%zz", "%zz"},
        {"a plus is no hex digit", "%+5", "% 5", "%+5"},
        {"escaped UTF-8 comes out as UTF-8", "Jos%C3%A9%20%E2%80%94", "Jos\xC3\xA9 \xE2\x80\x94",
         "Jos\xC3\xA9 \xE2\x80\x94"},
        {"raw UTF-8 is kept", "Jos\xC3\xA9", "Jos\xC3\xA9", "Jos\xC3\xA9"},
        {"empty", "", "", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(decode_query_value(row.encoded), row.query_value) << row.name;
        EXPECT_EQ(decode_path(row.encoded), row.path) << row.name;
    }
}

}  // namespace
}  // namespace pelmora
