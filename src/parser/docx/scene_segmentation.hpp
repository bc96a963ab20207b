// Splitting a Word document's paragraphs into scenes grouped in chapters.
#pragma once

#include <vector>

#include "parser/docx/paragraph.hpp"
#include "parser/parsed_manuscript.hpp"

namespace pelmora::docx {

// Chapters open at first-level headings and at lines such as "Chapter 5";
// scenes at second-level headings, lines such as "Scene 2" and page breaks.
// Never empty: a document without text gives one empty scene. When no scene
// carries a chapter, each of two or more scenes becomes its own chapter.
std::vector<parser::ParsedScene> segment_scenes(const std::vector<Paragraph>& paragraphs);

}  // namespace pelmora::docx
