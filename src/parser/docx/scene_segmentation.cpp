// One pass over the paragraphs: body lines collect into a pending scene that
// each heading flushes; the heading becomes the next scene's title.
#include "parser/docx/scene_segmentation.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "common/unicode_text.hpp"
#include "common/words.hpp"
#include "parser/chapter_numbering.hpp"
#include "parser/docx/chapter_detection.hpp"
#include "parser/docx/heading_style.hpp"

namespace pelmora::parser::docx {
namespace {

// Between two headings that title one chapter.
constexpr std::string_view kJoinedHeadingSeparator = " — ";

}  // namespace

void SceneSegmenter::add(const Paragraph& paragraph) {
    std::string line = trim_unicode(paragraph.text);
    const auto level = heading_level(paragraph.style);
    const auto chapter_number = line.empty() ? std::nullopt : detect_chapter(line);
    if (level == HeadingLevel::Chapter || chapter_number) {
        open_chapter(chapter_number, std::move(line));
    } else if (level == HeadingLevel::Scene || (!line.empty() && is_scene_heading_line(line))) {
        open_scene(std::move(line));
    } else if (paragraph.page_break) {
        break_page(paragraph);
    } else if (!line.empty()) {
        add_line(line);
    }
}

std::vector<parser::ParsedScene> SceneSegmenter::finish() && {
    flush();
    if (scenes_.empty()) scenes_.emplace_back();
    give_each_scene_a_chapter_when_none_has_one();
    return std::move(scenes_);
}

void SceneSegmenter::open_chapter(std::optional<uint32_t> number, std::string heading) {
    if (heading_awaits_text_) {
        join_awaiting_heading(number, std::move(heading));
        return;
    }
    flush();
    if (in_chapter_) previous_chapter_ = current_chapter_;
    stated_chapter_ = number;
    current_chapter_ = next_chapter_number(previous_chapter_, stated_chapter_);
    in_chapter_ = true;
    current_scene_ = 1;
    set_pending_title(std::move(heading));
    heading_awaits_text_ = true;
}

// "PART TWO" and the "Chapter 3" right after it are one chapter: its title
// holds both headings, its number is the one the later heading states.
void SceneSegmenter::join_awaiting_heading(std::optional<uint32_t> number, std::string heading) {
    if (number) stated_chapter_ = number;
    current_chapter_ = next_chapter_number(previous_chapter_, stated_chapter_);
    if (!pending_title_) {
        set_pending_title(std::move(heading));
    } else if (!heading.empty()) {
        *pending_title_ += kJoinedHeadingSeparator;
        *pending_title_ += heading;
    }
}

void SceneSegmenter::open_scene(std::string heading) {
    heading_awaits_text_ = false;
    flush();
    ++current_scene_;
    set_pending_title(std::move(heading));
}

// Text before the break ends the scene before it (LibreOffice puts the
// break at the end of the last paragraph of a page); text after it, or
// the whole text when the break comes first, titles the next scene. A bare
// break right after a chapter heading ends nothing: the chapter has no text
// yet, and its heading still waits for it.
void SceneSegmenter::break_page(const Paragraph& paragraph) {
    const std::string_view text = paragraph.text;
    if (heading_awaits_text_ && trim_unicode(text).empty()) return;
    const size_t offset = std::min(paragraph.page_break_offset, text.size());
    const std::string before = trim_unicode(text.substr(0, offset));
    if (!before.empty()) add_line(before);
    open_scene(trim_unicode(text.substr(offset)));
}

// Grown by a quarter at a time rather than doubled: a scene can be most of a
// document of hundreds of MiB, and while it grows the document's XML is still
// held, so the spare room of doubling would be the largest cost of the read.
void SceneSegmenter::add_line(std::string_view line) {
    heading_awaits_text_ = false;
    const size_t needed = pending_content_.size() + line.size() + 1;
    if (needed > pending_content_.capacity()) pending_content_.reserve(needed + needed / 4);
    if (!pending_content_.empty()) pending_content_.push_back('\n');
    pending_content_.append(line);
}

void SceneSegmenter::set_pending_title(std::string heading) {
    pending_title_ = heading.empty() ? std::nullopt : std::optional<std::string>(std::move(heading));
}

void SceneSegmenter::flush() {
    if (pending_content_.empty() && !pending_title_) return;
    parser::ParsedScene scene;
    scene.content = std::exchange(pending_content_, std::string());
    scene.title = std::exchange(pending_title_, std::nullopt);
    if (in_chapter_) {
        scene.chapter_number = current_chapter_;
        scene.scene_number = current_scene_;
    }
    scene.position = scenes_.size();
    scene.word_count = count_manuscript_words(scene.content);
    scenes_.push_back(std::move(scene));
}

void SceneSegmenter::give_each_scene_a_chapter_when_none_has_one() {
    if (scenes_.size() < 2) return;
    for (const auto& scene : scenes_) {
        if (scene.chapter_number) return;
    }
    for (size_t index = 0; index < scenes_.size(); ++index) {
        // Saturates rather than wraps for more than four billion scenes.
        scenes_[index].chapter_number = static_cast<uint32_t>(std::min<size_t>(index + 1, UINT32_MAX));
        scenes_[index].scene_number = 1;
    }
}

}  // namespace pelmora::parser::docx
