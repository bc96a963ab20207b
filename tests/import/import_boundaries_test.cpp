// What the import stores at each boundary of its rules, seen in the rows it
// writes: a found character below 0.15 is not stored, one from 0.15 waits for
// review with excerpts, one from 0.6 is confirmed; a scene's preview is its
// first 300 characters.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/core_fixture.hpp"
#include "support/manuscript_fixtures.hpp"
#include "support/store_fixture.hpp"

namespace pelmora::testing {
namespace {

using Json = nlohmann::json;

// Joins count copies of the text, and a count of zero gives an empty string. The preview rows
// repeat "é", which takes more than one byte in UTF-8, so a preview cut at 300 bytes would come
// out too short and fail.
std::string repeated(const std::string& text, size_t count) {
    std::string result;
    for (size_t index = 0; index < count; ++index) result += text;
    return result;
}

// Each case writes a Word file, imports it through the command and reads the stored rows back. The
// scenes are worded so that the counts are known: with three lines in two scenes, Oskar has three
// attributions and two plain mentions, five in all, and scores 0.55. That stays under 0.6, so the
// row waits for review, while the case at exactly 0.6 is confirmed, as the limit itself belongs to
// the upper side.
TEST(ImportBoundaries, StoredRowsAtEachThreshold) {
    struct Case {
        const char* name;
        std::vector<std::string> scenes;  // one chapter each
        // canonical_name|confidence|nlp_verified|has excerpts, for every stored character
        std::vector<std::string> characters;
        // for every scene: "whole" when the preview is the content, else how
        // many of its characters begin the content
        std::vector<std::string> previews;
    };
    const Case cases[] = {
        {"two mentions in one scene of two score 0.0 and are not stored",
         {"The rain fell on Oskar. The wind found Oskar too.", "Nothing moved."},
         {},
         {"whole", "whole"}},
        {"five mentions in one scene of two score 0.05 and are not stored",
         {"The rain fell on Oskar, and the wind found Oskar. The cold reached Oskar, then sleep took Oskar, and "
          "morning woke Oskar.",
          "Nothing moved."},
         {},
         {"whole", "whole"}},
        {"two mentions in the only scene score 0.15 and wait for review",
         {"The rain fell on Oskar. The wind found Oskar too."},
         {"Oskar|0.15|0|1"},
         {"whole"}},
        {"one mention in each of two scenes scores 0.15 and waits for review",
         {"The rain fell on Oskar.", "The wind found Oskar."},
         {"Oskar|0.15|0|1"},
         {"whole", "whole"}},
        {"three lines in two scenes with five mentions score 0.55 and wait for review",
         {"Oskar said hello.\nOskar said nothing.\nThe rain fell on Oskar.", "Oskar said goodbye.\nThe wind found Oskar."},
         {"Oskar|0.55|0|1"},
         {"whole", "whole"}},
        {"three lines in four scenes score exactly 0.6 and are confirmed without excerpts",
         {"Oskar said hello.", "Oskar said nothing.", "Oskar said goodbye.", "The wind found Oskar."},
         {"Oskar|0.6|1|0"},
         {"whole", "whole", "whole", "whole"}},
        {"a scene of 300 characters is its own preview", {repeated("é", 300)}, {}, {"whole"}},
        {"a scene of 301 characters is previewed by its first 300", {repeated("é", 301)}, {}, {"300 of 301"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new core for each case, because the queries below read whole tables and would also
        // find rows left by an earlier case.
        auto started = start_core();
        auto& core = *started->core;
        sign_in_as(core, "writer-1");
        std::vector<DocxParagraph> paragraphs;
        for (size_t index = 0; index < test.scenes.size(); ++index) {
            // The heading before each text puts it in a chapter of its own, which keeps the number
            // of scenes, and with it the score, as the case states.
            paragraphs.push_back({"Chapter " + std::to_string(index + 1), "Heading1"});
            paragraphs.push_back({test.scenes[index], ""});
        }
        TempDir source;
        write_docx(source.path() / "Boundaries.docx", paragraphs);

        auto reply = call_command(core, "import_manuscript",
                                  Json{{"filePath", (source.path() / "Boundaries.docx").string()}}.dump());
        // A failed import ends the whole test here, so the cases after it do not run.
        ASSERT_TRUE(reply.ok) << reply.body;
        // The columns are joined in the order of the expected string: "Oskar|0.6|1|0" is confirmed
        // and has no excerpts.
        EXPECT_EQ(rows_of(core, "SELECT canonical_name, confidence, nlp_verified, context_snippets IS NOT NULL "
                                "FROM characters ORDER BY canonical_name"),
                  test.characters);
        // Lengths are counted in characters. A preview of 300 out of 301 reads "300 of 301", an
        // empty one would read "0 of 301", and a missing one falls through to the last branch.
        EXPECT_EQ(rows_of(core, "SELECT CASE WHEN content_preview = content THEN 'whole' "
                                "WHEN content_preview = substr(content, 1, length(content_preview)) "
                                "THEN length(content_preview) || ' of ' || length(content) "
                                "ELSE 'not its beginning' END FROM scenes ORDER BY position"),
                  test.previews);
    }
}

}  // namespace
}  // namespace pelmora::testing
