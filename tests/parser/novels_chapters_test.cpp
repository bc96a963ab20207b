// Real novels: each has the chapters its table gives, numbered 1, 2, 3, … in
// reading order, whatever its headings ("PART I", "I.", three books each from
// "CHAPTER I"). The novels live outside the project (../shared/novels);
// without them the test says it skipped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "parser/parser.hpp"
#include "support/novels_folder.hpp"

namespace pelmora::parser {
namespace {

namespace fs = std::filesystem;

TEST(Novels, EachHasTheChaptersOfItsTableInReadingOrder) {
    const fs::path folder = testing::novels_folder();
    std::ifstream table_file(folder / "pdnc.json");
    if (!table_file) GTEST_SKIP() << "no novels at " << folder.string();
    std::map<std::string, uint32_t> chapters_by_file;
    const auto table = nlohmann::json::parse(table_file);
    for (const auto& [file, entry] : table.items()) {
        chapters_by_file[file] = entry.at("chapters").get<uint32_t>();
    }
    // The two the annotation leaves out, as the folder's README describes them.
    chapters_by_file["sign-of-the-four.docx"] = 12;
    chapters_by_file["darcy-letter.docx"] = 1;

    for (const auto& [file, chapters] : chapters_by_file) {
        SCOPED_TRACE(file);
        const auto parsed = parse((folder / file).string());
        ASSERT_TRUE(parsed) << parsed.error().message;
        // As the overview counts them and the analysis request sends them: a
        // scene before the first chapter heading is read with chapter 1.
        std::set<uint32_t> numbers;
        uint32_t previous = 0;
        for (const ParsedScene& scene : parsed->scenes) {
            const uint32_t number = scene.chapter_number.value_or(1);
            EXPECT_GE(number, previous) << "scene " << scene.position;
            previous = number;
            numbers.insert(number);
        }
        EXPECT_EQ(numbers.size(), chapters);
        EXPECT_EQ(*numbers.rbegin(), chapters) << "the last chapter's number";
    }
}

}  // namespace
}  // namespace pelmora::parser
