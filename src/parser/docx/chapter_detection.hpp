// Recognising chapter and scene heading lines by their words ("Chapter 12",
// "Chapitre IV", "Szene 3") in English, Portuguese/Italian, French, German
// and Spanish.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelmora::parser::docx {

// The number of a chapter heading line, in Arabic digits or Roman letters;
// none when the line is no chapter heading or its number does not fit in 32
// bits. Takes one trimmed paragraph text.
std::optional<uint32_t> detect_chapter(std::string_view text);

// Whether a trimmed paragraph text opens a scene ("Scene 4", "Scène 4").
bool is_scene_heading_line(std::string_view text);

}  // namespace pelmora::parser::docx
