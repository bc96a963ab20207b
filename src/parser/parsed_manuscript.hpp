// The reader-neutral result of reading a manuscript file: what the import
// command turns into stored records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora::parser {

struct ParsedScene {
    std::string content;  // plain text, lines separated by "\n"
    std::optional<std::string> title;
    std::optional<std::string> synopsis;
    std::optional<uint32_t> chapter_number;
    std::optional<uint32_t> scene_number;
    uint64_t position = 0;  // always the scene's index in ParsedManuscript::scenes
    uint32_t word_count = 0;
};

struct ParsedCharacterSheet {
    std::string name;
    std::optional<std::string> role;
    std::optional<std::string> aliases;
};

struct ParsedManuscript {
    std::string title;
    std::string file_format;  // "docx" or "scriv"
    std::vector<ParsedScene> scenes;
    std::vector<ParsedCharacterSheet> character_sheets;
    std::string full_text;
    std::optional<std::string> author;
};

}  // namespace pelmora::parser
