// The UTF-8 helpers every reader shares: stepping by code point with size_t
// offsets, the lossy conversion and the words.
#include <gtest/gtest.h>

#include <unicode/utf8.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/lossy_utf8.hpp"
#include "common/utf8_decoding.hpp"
#include "common/words.hpp"

namespace pelmora {
namespace {

// Well-formed and ill-formed sequences side by side: truncated leads, stray
// trail bytes, overlong forms, surrogates, code points past U+10FFFF.
const std::vector<std::string> kMixedTexts = {
    "plain ASCII",
    "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x93\x96",
    "\xC3\x28\xA0\xA1\xE2\x28\xA1\xE2\x82\x28",
    "\xF0\x28\x8C\xBC\xF0\x90\x28\xBC\xF0\x28\x8C\x28",
    "\xC0\xAF\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80\xFF\xFE",
    "ends in a truncated sequence \xF0\x9F\x93",
    "\x80\x80\x80\x80\x80\xE2\x82\xAC\xE2\x82",
};

// One decoding step: the half-open byte range [begin, end) and what it decoded to, negative for an
// ill-formed sequence as in ICU. Comparing the ranges as well catches a decoder that reports the
// right value but consumes the wrong number of bytes.
struct Step {
    std::size_t begin;
    std::size_t end;
    int32_t code_point;
    bool operator==(const Step&) const = default;
};

// The reference walk. ICU's macros work on int32_t offsets, so the results are widened to size_t
// to compare with the project's own decoder.
std::vector<Step> steps_by_icu(const std::string& text) {
    std::vector<Step> steps;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t offset = 0; offset < length;) {
        // U8_NEXT moves offset itself, which is why the start is saved first and the loop header
        // has no increment.
        const int32_t begin = offset;
        UChar32 code_point;
        U8_NEXT(bytes, offset, length, code_point);
        steps.push_back({static_cast<std::size_t>(begin), static_cast<std::size_t>(offset), code_point});
    }
    return steps;
}

TEST(Utf8Decoding, StepsForwardAndBackLikeIcuOverTheWholeText) {
    for (const std::string& text : kMixedTexts) {
        std::vector<Step> forward;
        for (std::size_t offset = 0; offset < text.size();) {
            const std::size_t begin = offset;
            // The offset is passed by reference and moved past the step. For the bytes E2 28 A1
            // the steps are [0,1) ill-formed, [1,2) "(" and [2,3) ill-formed.
            const int32_t code_point = next_code_point(text, offset);
            forward.push_back({begin, offset, code_point});
        }
        EXPECT_EQ(forward, steps_by_icu(text)) << text;

        // Backwards, ICU over the whole text is the reference as well.
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        // Two offsets of different types walk back from the end side by side, and they are
        // compared after each step along with the code point.
        int32_t icu_offset = static_cast<int32_t>(text.size());
        std::size_t offset = text.size();
        while (offset > 0) {
            UChar32 expected;
            U8_PREV(bytes, 0, icu_offset, expected);
            EXPECT_EQ(previous_code_point(text, 0, offset), expected) << text;
            EXPECT_EQ(offset, static_cast<std::size_t>(icu_offset)) << text;
        }
    }
}

TEST(Utf8Decoding, StepsBackNoFurtherThanTheGivenBeginning) {
    // The three bytes of the euro sign. With the beginning set to 1 the lead byte at 0 is out of
    // reach, so the last byte counts as a stray trail byte: the result is negative and the offset
    // moves back by one, from 3 to 2.
    const std::string text = "\xE2\x82\xAC";
    std::size_t offset = 3;
    EXPECT_LT(previous_code_point(text, 1, offset), 0);
    EXPECT_EQ(offset, 2u);
}

TEST(LossyUtf8, EachMaximalIllFormedSubpartBecomesOneReplacementCharacter) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // E2 82 is a valid start cut short and gives one U+FFFD, while C0 AF gives two, because C0 can
    // start no sequence and AF is then a stray trail byte. Literals are split after an escape such
    // as "\xFF" when the next letter is a hex digit, since C++ would otherwise read "b" as part of
    // the escape.
    const Case cases[] = {
        {"", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xE2\x82", "\xEF\xBF\xBD"},
        {"\xE2\x28\xA1", "\xEF\xBF\xBD(\xEF\xBF\xBD"},
        {"\xF0\x9F\x93\x96\xC0\xAF", "\xF0\x9F\x93\x96\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& test_case : cases) {
        EXPECT_EQ(to_lossy_utf8(test_case.bytes), test_case.text) << test_case.bytes;
    }
}

TEST(Words, SplitsAndCountsRunsOfCharactersThatAreNotWhiteSpace) {
    struct Case {
        std::string text;
        uint32_t words;
    };
    // Separators are the Unicode White_Space characters, so a no-break space, an em space and an
    // ideographic space cut the fifth text into four words. Punctuation standing alone is a word:
    // the dash in the last row makes its count three.
    const Case cases[] = {
        {"", 0},
        {" \t\r\n\v\f", 0},
        {"one", 1},
        {"  two words  ", 2},
        {"no\xC2\xA0" "break\xE2\x80\x83" "em\xE3\x80\x80ideographic", 4},
        {"zero\xE2\x80\x8Bwidth", 1},  // U+200B is not White_Space
        {"\xFF \xC3", 2},              // ill-formed bytes are word characters
        {"l'\xC3\xA9t\xC3\xA9 \xE2\x80\x94 d\xC3\xA9j\xC3\xA0", 3},
    };
    for (const Case& test_case : cases) {
        EXPECT_EQ(count_words(test_case.text), test_case.words) << test_case.text;
        // Counting and splitting must agree on what a word is.
        EXPECT_EQ(split_words(test_case.text).size(), test_case.words) << test_case.text;
        // Without ideographs or kana a manuscript counts the same way.
        EXPECT_EQ(count_manuscript_words(test_case.text), test_case.words) << test_case.text;
    }
    // The dash stays attached to its word, the ill-formed byte is a word of its own, and the white
    // space at either end yields no empty entries.
    const std::vector<std::string_view> expected = {"Anna", "\xFF", "Karenina\xE2\x80\x94"};
    EXPECT_EQ(split_words(" Anna\xE2\x80\x83\xFF\tKarenina\xE2\x80\x94\n"), expected);
}

// A word processor counts each ideograph and kana as a word and leaves out the
// punctuation between them; the two declarations' first articles hold 39 and
// 78 such characters.
TEST(Words, ManuscriptsCountEachIdeographAndKanaAsAWord) {
    struct Case {
        const char* label;
        std::string text;
        uint32_t words;
    };
    // Runs of other letters and digits still count as one word each, and an ideograph ends such a
    // run. "第1条 我看了DVD。" gives 第, 1, 条, 我, 看, 了 and DVD, which is seven, with nothing for the full
    // stop. In "タワー・ブリッジ" the long-vowel mark counts and the middle dot does not, so seven again.
    // "Emma said こんにちは." is two words plus five kana.
    const Case cases[] = {
        {"Chinese", "人人生而自由，在尊严和权利上一律平等。他们赋有理性和良心，并应以兄弟关系的精神相对待。", 39},
        {"Japanese",
         "すべての人間は、生まれながらにして自由であり、かつ、尊厳と権利とについて平等である。"
         "人間は、理性と良心とを授けられており、互いに同胞の精神をもって行動しなければならない。",
         78},
        {"Korean keeps its spaces", "모든 인간은 태어날 때부터 자유로우며", 5},
        {"katakana with its long-vowel mark and middle dot", "タワー・ブリッジ", 7},
        {"iteration mark and ideographic zero", "人々〇", 3},
        {"Latin letters and digits among ideographs", "第1条 我看了DVD。", 7},
        {"quotation marks between ideographs are no word", "他说：“好。”", 3},
        {"punctuation standing between spaces is still a word", "这 — 那", 3},
        {"an opening bracket before an ideograph is no word, after a space or at the start",
         "「你好」 （注）", 3},
        {"half-width katakana", "ｶﾀｶﾅ", 4},
        {"ideographic space separates", "東京　大阪", 4},
        {"a combining mark after kana adds nothing", "が", 1},
        {"English beside Japanese", "Emma said こんにちは.", 7},
    };
    for (const Case& test_case : cases) {
        EXPECT_EQ(count_manuscript_words(test_case.text), test_case.words) << test_case.label;
    }
}

}  // namespace
}  // namespace pelmora
