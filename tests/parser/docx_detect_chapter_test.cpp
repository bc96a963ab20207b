// Chapter numbers from heading lines, and which lines open a scene.
#include <gtest/gtest.h>

#include <string>

#include "parser/docx/chapter_detection.hpp"

namespace pelmora::parser::docx {
namespace {

// Single lines of text go straight to detect_chapter and is_scene_heading_line, and each answer is
// checked against a table of expected results. No document is read, and the two tests share
// nothing, so a row can be added to one table without touching the other.
TEST(DetectChapter, NumbersFromHeadingLines) {
    struct Case {
        std::string text;
        // No value means the line is not a chapter heading. That differs from zero, which "Chapter
        // 0" yields as a real number.
        std::optional<uint32_t> expected;
    };
    // Roman letters are summed, and one is subtracted when a larger one follows it: "IIX" is 1 - 1
    // + 10 = 10, and "dim" is 500 - 1 + 1000 = 1499.
    const Case cases[] = {
        {"Chapter 1", 1},
        {"CHAPTER 12: The Storm", 12},
        {"cHaPtEr 7", 7},
        {"Parte 2", 2},
        {"Chapitre 3", 3},
        {"Kapitel 4", 4},
        {"Capitulo 3", 3},
        {"Cap\xC3\xADtulo 3", std::nullopt},        // accented: not the pattern's word
        {"Chapter\xC2\xA0" "3", std::nullopt},     // a no-break space does not separate
        {"Chapter\t9", 9},
        {"Chapter", std::nullopt},
        {"Chapters 3", std::nullopt},
        {"The Chapter 3", std::nullopt},
        {"Chapter 0", 0},
        {"Chapter 007", 7},
        {"Chapter 12b", 12},
        {"Chapter 4294967295", 4294967295u},
        {"Chapter 4294967296", std::nullopt},
        {"Chapter 99999999999999999999999999", std::nullopt},
        {"Chapter 00000000000000000000000042", 42},
        {"Chapter IV", 4},
        {"chapter xiv", 14},
        {"Chapter MCMXC", 1990},
        {"Chapter IIII", 4},
        {"Chapter IIX", 10},
        {"Chapter VX", 5},
        {"Chapter IC", 99},
        {"Chapter Xmas", 990},      // the group takes "Xm"
        {"Chapter dim sum", 1499},  // the group takes "dim"
        {"Chapter " + std::string(5'000'000, 'M'), std::nullopt},  // five billion: does not fit
        {"Chapter " + std::string(4'000'000, 'M'), 4'000'000'000u},
    };
    // Two rows hold millions of letters, so a failure prints only the first 40 bytes.
    for (const auto& test_case : cases) {
        EXPECT_EQ(detect_chapter(test_case.text), test_case.expected) << test_case.text.substr(0, 40);
    }
}

TEST(DetectChapter, SceneHeadingLines) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Unlike a chapter, a scene needs its number in digits: "Scene 12b" passes, "Scene IV" does
    // not.
    const Case cases[] = {
        {"Scene 2", true},
        {"SCENE 2", true},
        {"Sc\xC3\xA8ne 4", true},
        {"SC\xC3\x88NE 4", false},  // only ASCII letters fold
        {"Szene 3", true},
        {"Escena 5", true},
        {"Scene 12b", true},
        {"Scenes 4", false},
        {"Scene IV", false},
        {"Scene", false},
        {"A Scene 4", false},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(is_scene_heading_line(test_case.text), test_case.expected) << test_case.text;
    }
}

}  // namespace
}  // namespace pelmora::parser::docx
