// Role and alias labels on a character sheet's plain text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "parser/scrivener/character_sheet.hpp"

namespace pelmora::parser::scrivener {
namespace {

// Each row gives the plain text of a character sheet with the role and the aliases expected from
// it, where no value means that no label was found. Both lookups run on every row, so a row
// written for one also checks that the other finds nothing it shouldn't. The row's name labels
// failures and is turned into the test's name.
struct SheetCase {
    const char* name;
    std::string sheet_text;
    std::optional<std::string> role;
    std::optional<std::string> aliases;
};

// Lets GoogleTest show the row's name instead of the bytes of the struct.
void PrintTo(const SheetCase& sheet_case, std::ostream* out) { *out << sheet_case.name; }

// Labels match anywhere in a line, colon included: "Controle: yes" holds "role:" and "Osaka: 1990"
// holds "aka:". "Rôle : x" doesn't match because of the space before its colon, so the next line
// supplies the role. Lines are taken from the top, and the order of labels matters only within one
// line, which is why "Alias: one, Aliases: two" gives "two" but the same labels on two lines give
// "one".
const SheetCase kSheetCases[] = {
    {"role label", "Role: protagonist", "Protagonist", std::nullopt},
    {"empty label moves on to the next one", "Archetype:\nRole: mentor", "Mentor", std::nullopt},
    {"labels are tried in order on each line", "Role: first\nArchetype: second", "First", std::nullopt},
    {"value keeps its case after the first letter", "ROLE: the OLD one", "The OLD one", std::nullopt},
    {"accented label", "Rôle : x\nrôle: antagoniste", "Antagoniste", std::nullopt},
    {"first letter upper-cased beyond ASCII", "Тип: злодей", "Злодей", std::nullopt},
    {"upper-casing that lengthens the letter", "role: ßtraße", "SStraße", std::nullopt},
    {"label inside a word", "Controle: yes", "Yes", std::nullopt},
    {"carriage returns before line feeds", "Role: hero\r\nAKA: Red\r\n", "Hero", "Red"},
    {"aliases kept whole", "Also known as: Bob, Bobby", std::nullopt, "Bob, Bobby"},
    {"alias label matches inside other words", "Born in Osaka: 1990", std::nullopt, "1990"},
    {"aliases tried before alias on a line", "Alias: one, Aliases: two", std::nullopt, "two"},
    {"the first line with a label wins", "Alias: one\nAliases: two", std::nullopt, "one"},
    {"value after a lower-casing that changes length",
     // "İ" lower-cases to two characters, so the offsets in the lower-cased
     // line differ from those in the line as written.
     "İİİ aka: Wren", std::nullopt, "Wren"},
    {"Japanese labels", "役割: 主人公\n別名: タロウ", "主人公", "タロウ"},
    {"no labels", "Just a description.", std::nullopt, std::nullopt},
    {"empty sheet", "", std::nullopt, std::nullopt},
};

class ScrivenerCharacterSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(ScrivenerCharacterSheetTest, FindsRoleAndAliases) {
    EXPECT_EQ(find_role(GetParam().sheet_text), GetParam().role);
    EXPECT_EQ(find_aliases(GetParam().sheet_text), GetParam().aliases);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrivenerCharacterSheetTest, ::testing::ValuesIn(kSheetCases),
                         [](const ::testing::TestParamInfo<SheetCase>& info) {
                             // Test names must be unique and limited to letters, digits and
                             // underscores, so every other byte of the row's name turns into an
                             // underscore.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace pelmora::parser::scrivener
