// The analysis wire formats: the request as written, and the completed
// result as read, with the reader's exact failure texts.
#include <gtest/gtest.h>

#include "service/analysis_backend_response_reader.hpp"
#include "service/analysis_request_payload.hpp"
#include "service/reply_json.hpp"

namespace pelmora::service {
namespace {

// The comparison is of the whole text, so the order of the members and the compact form without
// spaces are part of what is checked, not only the values.
TEST(AnalysisRequestWriter, WritesMembersInOrderAndLeavesAbsentOnesOut) {
    AnalysisRequestPayload full;
    full.manuscript = {"Tide \"Line\"", "Ana Ruiz", "es", 120, "abc123", "first_person", "Ana"};
    // The three characters differ in their aliases: a filled list is written as it is, an empty
    // one as [], and nullopt leaves the key out. The counts 0 and -1 are both written unchanged.
    full.characters = {{"Ana", std::vector<std::string>{"Anita", "La Ruiz"}, 3},
                       {"Bob", std::vector<std::string>{}, 0},
                       {"Cy", std::nullopt, -1}};
    full.scenes = {{2, 1, 0, "Mañana", 40, "Dawn", {"Ana", "Bob"}, "Línea\n\"uno\""},
                   {1, std::nullopt, 1, std::nullopt, std::nullopt, std::nullopt, {}, ""}};
    EXPECT_EQ(write_analysis_request(full),
              R"({"manuscript":{"title":"Tide \"Line\"","author":"Ana Ruiz","language":"es","word_count":120,)"
              R"("version_hash":"abc123","narrative_perspective":"first_person","narrator_name":"Ana"},)"
              R"("characters":[{"name":"Ana","aliases":["Anita","La Ruiz"],"total_appearances":3},)"
              R"({"name":"Bob","aliases":[],"total_appearances":0},{"name":"Cy","total_appearances":-1}],)"
              R"("scenes":[{"chapter":2,"scene_number":1,"position":0,"title":"Mañana","word_count":40,)"
              R"("synopsis":"Dawn","characters":["Ana","Bob"],"content":"Línea\n\"uno\""},)"
              R"({"chapter":1,"position":1,"characters":[]}]})");

    // With nothing but a title and a language set, the unset manuscript members are left out, yet
    // both lists are still written as empty arrays.
    AnalysisRequestPayload bare;
    bare.manuscript.title = "T";
    bare.manuscript.language = "en";
    EXPECT_EQ(write_analysis_request(bare),
              R"({"manuscript":{"title":"T","language":"en"},"characters":[],"scenes":[]})");
}

struct ReaderCase {
    const char* name;
    const char* result_json;
    const char* error;  // nullptr: reads
};

// The outer braces are missing on purpose, so that a test can add them together with further
// members. The keys "b" and "a" stand in reverse order to make the sorting visible.
const char* const kRequired =
    R"("character_analyses":{"b":1,"a":2},"timeline_analysis":[],"plot_thread_analysis":"p","overall_assessment":"ok")";

TEST(AnalysisBackendResponseReader, FailsWithTheReadersExactTexts) {
    // A result may be an object or an array whose positions stand for the fields. Arrays of 4 to
    // 13 elements read; 3 are too few and 14 too many. The fourth element is the assessment, which
    // is why [1,2,3,4] fails on the integer 4. In an object a value of the wrong type is reported
    // before a missing key: {"overall_assessment":false} lacks three keys but fails on the
    // boolean.
    const ReaderCase cases[] = {
        {"the four required keys", R"({"character_analyses":1,"timeline_analysis":2,"plot_thread_analysis":3,
           "overall_assessment":"x"})", nullptr},
        {"unknown keys ignored", R"({"character_analyses":1,"timeline_analysis":2,"plot_thread_analysis":3,
           "overall_assessment":"x","extra":{"deep":[1]}})", nullptr},
        {"missing key named", R"({"character_analyses":1,"plot_thread_analysis":3,"overall_assessment":"x"})",
         "missing field `timeline_analysis`"},
        {"first missing in declaration order", R"({"character_analyses":1,"plot_thread_analysis":3})",
         "missing field `timeline_analysis`"},
        {"a key in other case does not count", R"({"Character_Analyses":1,"timeline_analysis":2,
           "plot_thread_analysis":3,"overall_assessment":"x"})", "missing field `character_analyses`"},
        {"assessment null", R"({"character_analyses":1,"timeline_analysis":2,"plot_thread_analysis":3,
           "overall_assessment":null})", "invalid type: null, expected a string"},
        {"assessment number", R"({"character_analyses":1,"timeline_analysis":2,"plot_thread_analysis":3,
           "overall_assessment":5})", "invalid type: integer `5`, expected a string"},
        {"flag as text", R"({"character_analyses":1,"timeline_analysis":2,"plot_thread_analysis":3,
           "overall_assessment":"x","deep_recommended":"true"})", "invalid type: string \"true\", expected a boolean"},
        {"flag as number", R"({"character_analyses":1,"timeline_analysis":2,"plot_thread_analysis":3,
           "overall_assessment":"x","deep_recommended":1})", "invalid type: integer `1`, expected a boolean"},
        {"flag as fraction", R"({"character_analyses":1,"timeline_analysis":2,"plot_thread_analysis":3,
           "overall_assessment":"x","deep_recommended":1.5})", "invalid type: floating point `1.5`, expected a boolean"},
        {"type errors before missing keys", R"({"overall_assessment":false})",
         "invalid type: boolean `false`, expected a string"},
        {"array of four", R"([1,2,3,"x"])", nullptr},
        {"array of thirteen", R"([1,2,3,"x",true,null,1,2,3,4,5,6,7])", nullptr},
        {"array of three", R"([1,2,3])",
         "invalid length 3, expected struct AnalysisBackendResponse with 13 elements"},
        {"array of fourteen", R"([1,2,3,"x",true,null,1,2,3,4,5,6,7,8])",
         "invalid length 14, expected fewer elements in array"},
        {"array element of wrong type", R"([1,2,3,4])", "invalid type: integer `4`, expected a string"},
        {"a text", R"("result")", "invalid type: string \"result\", expected struct AnalysisBackendResponse"},
        {"null", "null", "invalid type: null, expected struct AnalysisBackendResponse"},
        {"a number", "-3", "invalid type: integer `-3`, expected struct AnalysisBackendResponse"},
        {"a boolean", "true", "invalid type: boolean `true`, expected struct AnalysisBackendResponse"},
    };
    for (const auto& c : cases) {
        auto read = read_analysis_backend_response(Json::parse(c.result_json));
        if (c.error) {
            // This check ends the test on an unexpected success, because the next line may read
            // error() only when there is no value.
            ASSERT_FALSE(read.has_value()) << c.name;
            EXPECT_EQ(read.error().message, c.error) << c.name;
        } else {
            // The text after the check is evaluated only if the check fails, so error() is not
            // touched after a successful read.
            EXPECT_TRUE(read.has_value()) << c.name << ": " << read.error().message;
        }
    }
}

TEST(AnalysisBackendResponseReader, KeepsSectionsAsSortedCompactJson) {
    auto read = read_analysis_backend_response(Json::parse(
        std::string("{") + kRequired +
        R"(,"continuity_errors":null,"pacing_map":{"z":[1,{"y":null,"x":"é"}],"a":true},"pov_breaks":[]})"));
    ASSERT_TRUE(read.has_value()) << read.error().message;
    // Sections are kept as JSON text with their keys sorted: {"b":1,"a":2} becomes {"a":2,"b":1}.
    EXPECT_EQ(read->character_analyses, R"({"a":2,"b":1})");
    EXPECT_EQ(read->timeline_analysis, "[]");
    // A section that is itself a text keeps its JSON quotes, while the assessment below is stored
    // as the plain text without them.
    EXPECT_EQ(read->plot_thread_analysis, R"("p")");
    EXPECT_EQ(read->overall_assessment, "ok");
    // The flag is not in the input, and an absent flag reads as false.
    EXPECT_FALSE(read->deep_recommended);
    EXPECT_EQ(read->continuity_errors, std::nullopt);  // null counts as none
    // Sorting reaches objects nested inside arrays, but the array elements keep their order. A
    // null inside a section is kept; only a null in place of a whole optional section counts as
    // none.
    EXPECT_EQ(read->pacing_map, R"({"a":true,"z":[1,{"x":"é","y":null}]})");
    EXPECT_EQ(read->pov_breaks, "[]");
    EXPECT_EQ(read->dialogue_analysis, std::nullopt);

    // A required section may be null: the key is present, so it is kept as the text "null". This
    // differs from an optional section, where null gives nullopt.
    auto null_required = read_analysis_backend_response(Json::parse(
        R"({"character_analyses":null,"timeline_analysis":2,"plot_thread_analysis":3,"overall_assessment":"x",
            "deep_recommended":true})"));
    ASSERT_TRUE(null_required.has_value());
    EXPECT_EQ(null_required->character_analyses, "null");
    EXPECT_TRUE(null_required->deep_recommended);
}

TEST(ReplyJson, RefusesNestingBeyondTheCap) {
    // The cap is inclusive: 128 open levels pass and 129 do not. The second text is never closed,
    // so the check counts openings without needing valid JSON.
    EXPECT_FALSE(exceeds_nesting_depth(std::string(128, '[') + std::string(128, ']'), 128));
    EXPECT_TRUE(exceeds_nesting_depth(std::string(129, '{'), 128));
    // Brackets inside texts do not count, so the depth here is 1. If the escaped quote were taken
    // for the end of its text, the four brackets after it would raise the depth to 5, above the
    // cap of 2.
    EXPECT_FALSE(exceeds_nesting_depth(R"(["[[[[", "\"[[[["])", 2));
    // This text is also never closed, yet the error is about depth, so the depth is judged before
    // the syntax.
    auto decoded = decode_json_text(std::string(200000, '['));
    ASSERT_FALSE(decoded.has_value());
    EXPECT_EQ(decoded.error().message, "error decoding response body: JSON nested deeper than 128 levels");
}

// A cut text can end in half a surrogate pair: that half reads as U+FFFD and
// the rest of the reply as sent.
TEST(ReplyJson, AnUnpairedSurrogateEscapeReadsAsTheReplacementCharacter) {
    struct Case {
        const char* name;
        const char* body;
        const char* text;  // the member "t" as read
    };
    // Expected texts are given as UTF-8 bytes, EF BF BD being U+FFFD. Some literals are split, as
    // in "\x80" "b", because a hex escape would otherwise take in the following letter as another
    // digit. With two high halves, the first is replaced and the second still pairs with the low
    // half after it.
    const Case cases[] = {
        {"a pair stays one character", R"({"t":"a\ud83d\ude00b"})", "a\xF0\x9F\x98\x80" "b"},
        {"a high half at the end of the text", R"({"t":"cut \ud83d"})", "cut \xEF\xBF\xBD"},
        {"a high half before another escape", R"({"t":"\uD83D\u0041"})", "\xEF\xBF\xBD" "A"},
        {"a low half alone", R"({"t":"x\ude00y"})", "x\xEF\xBF\xBDy"},
        {"two high halves", R"({"t":"\ud83d\ud83d\ude00"})", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"an escaped backslash is no escape", R"({"t":"\\ud83d"})", "\\ud83d"},
        {"a quote inside the text", R"({"t":"say \"\ud83d\""})", "say \"\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        auto read = decode_json_text(c.body);
        ASSERT_TRUE(read.has_value()) << c.name << ": " << read.error().message;
        EXPECT_EQ((*read)["t"].get<std::string>(), c.text) << c.name;
    }
    // When each surrogate has its partner there is nothing to replace, and the function says so by
    // returning no value.
    EXPECT_FALSE(replace_lone_surrogate_escapes(R"({"t":"plain \ud83d\ude00"})").has_value());
}

}  // namespace
}  // namespace pelmora::service
