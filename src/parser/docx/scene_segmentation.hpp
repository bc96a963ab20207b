// Splitting a Word document's paragraphs into scenes grouped in chapters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "parser/docx/paragraph.hpp"
#include "parser/parsed_manuscript.hpp"

namespace pelmora::parser::docx {

// Takes the paragraphs one at a time, in document order, so that only the
// scene being collected is held besides the finished ones. Chapters open at
// first-level headings and at lines such as "Chapter 5"; scenes at
// second-level headings, lines such as "Scene 2" and page breaks. Every
// chapter gets a number of its own in reading order (next_chapter_number), and
// a chapter heading with no text before the next one ("VOLUME II" directly
// followed by "CHAPTER I") opens no chapter: it titles the next one with it.
class SceneSegmenter {
public:
    void add(const Paragraph& paragraph);

    // Never empty: a document without text gives one empty scene. When no
    // scene carries a chapter, each of two or more scenes becomes its own
    // chapter.
    std::vector<parser::ParsedScene> finish() &&;

private:
    void open_chapter(std::optional<uint32_t> number, std::string heading);
    void join_awaiting_heading(std::optional<uint32_t> number, std::string heading);
    void open_scene(std::string heading);
    void break_page(const Paragraph& paragraph);
    void add_line(std::string_view line);
    void set_pending_title(std::string heading);
    void flush();
    void give_each_scene_a_chapter_when_none_has_one();

    std::vector<parser::ParsedScene> scenes_;
    std::string pending_content_;  // the body lines so far, joined with "\n"
    std::optional<std::string> pending_title_;
    bool in_chapter_ = false;
    uint32_t current_chapter_ = 0;
    uint32_t current_scene_ = 0;
    // The number of the chapter before the current one; none before the second.
    std::optional<uint32_t> previous_chapter_;
    // The number the current chapter's heading (or headings) states.
    std::optional<uint32_t> stated_chapter_;
    // The current chapter has its heading and nothing since: no line, no scene.
    bool heading_awaits_text_ = false;
};

}  // namespace pelmora::parser::docx
