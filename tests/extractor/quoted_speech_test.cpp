// What characters say, told apart from the narration, in the quotation marks
// and dialogue dashes of the ten languages.
#include "extractor/quoted_speech.hpp"

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

// A stretch of speech goes out together with its marks and leaves one space in its place. The
// space that stood after the closing mark is narration and stays, so the first row expects two
// spaces before "he said." and not one. Nested brackets are cut with the outer pair and add no
// space of their own.
TEST(WithoutQuotedSpeech, LeavesOnlyTheNarration) {
    struct Case {
        const char* label;
        // In the Spanish row the dash at the start opens speech, the second hands over to
        // narration and the third opens speech again until the text ends. "—Yo no lo sé —" becomes
        // one space, "dijo Juan" stays, and "—. Yo estaba fuera." becomes the last space.
        std::string text;
        std::string narration;
    };
    const Case cases[] = {
        {"English straight quotes", "\"I am late,\" he said.", "  he said."},
        {"English curly quotes", "\u201CI am late,\u201D he said. \u201CI know.\u201D", "  he said.  "},
        {"single quotes keep apostrophes inside and after words",
         "\u2018I don\u2019t know,\u2019 she said. The boys\u2019 dog barked.", "  she said. The boys\u2019 dog barked."},
        {"a turned apostrophe inside a word opens nothing", "I don\u2018t know.", "I don\u2018t know."},
        {"French guillemets", "\u00AB Je pars, dit-il. \u00BB Je restai.", "  Je restai."},
        {"German low and high quotes", "\u201EIch komme\u201C, sagte er.", " , sagte er."},
        {"German low quote closed by a right quote", "\u201EIch gehe\u201D, sagte er.", " , sagte er."},
        {"German reversed guillemets", "\u00BBIch komme\u00AB, sagte er.", " , sagte er."},
        {"Spanish dashes: the verb of saying between two dashes is narration",
         "\u2014Yo no lo s\u00E9 \u2014dijo Juan\u2014. Yo estaba fuera.", " dijo Juan "},
        {"Russian dashes", "\u2014 \u042F \u0443\u0441\u0442\u0430\u043B, \u2014 \u0441\u043A\u0430\u0437\u0430\u043B "
                           "\u043E\u043D. \u2014 \u042F \u0438\u0434\u0443.",
         "  \u0441\u043A\u0430\u0437\u0430\u043B \u043E\u043D.  "},
        {"a dash inside a narration line is no speech", "He paused \u2014 I waited.", "He paused \u2014 I waited."},
        {"Chinese quotes", "\u4ED6\u8BF4\uFF1A\u201C\u6211\u4E0D\u53BB\u3002\u201D\u6211\u70B9\u5934\u3002",
         "\u4ED6\u8BF4\uFF1A \u6211\u70B9\u5934\u3002"},
        {"Japanese corner brackets with the white ones inside",
         "\u300C\u79C1\u306F\u300E\u50D5\u300F\u3068\u8A00\u3063\u305F\u300D\u3068\u5F7C\u306F\u8A00\u3063\u305F\u3002",
         " \u3068\u5F7C\u306F\u8A00\u3063\u305F\u3002"},
        {"the same bracket nested inside", "\u300C\u3042\u300C\u3044\u300D\u3046\u300D\u3068\u8A00\u3063\u305F",
         " \u3068\u8A00\u3063\u305F"},
        {"a paragraph ends open speech", "\"I went on and on\nI stayed.", " \nI stayed."},
    };
    for (const Case& row : cases) {
        // The match is exact, spaces included.
        EXPECT_EQ(without_quoted_speech(row.text), row.narration) << row.label;
    }
}

}  // namespace
}  // namespace pelmora::extractor
