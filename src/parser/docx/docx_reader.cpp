// The thin shell of the Word reader: bytes from the package, paragraphs from
// the XML, scenes from the paragraphs.
#include "parser/docx/docx_reader.hpp"

#include "common/unicode_text.hpp"
#include "parser/docx/document_paragraphs.hpp"
#include "parser/docx/scene_segmentation.hpp"
#include "parser/docx/zip_member.hpp"
#include "parser/manuscript_title.hpp"

namespace pelmora::parser::docx {

Expected<parser::ParsedManuscript> parse(const std::string& path) {
    static const std::string kMainPart = "word/document.xml";
    auto document_xml = read_zip_member(path, kMainPart);
    if (!document_xml) return document_xml.error();
    if (!is_valid_utf8(*document_xml)) return make_error(kMainPart + " cannot be read: it is not valid UTF-8 text");

    // Scenes are built as the paragraphs close: the document's text is held
    // once, in its scenes, never also as a list of paragraphs or lines.
    SceneSegmenter segmenter;
    auto read = read_paragraphs(*document_xml, [&segmenter](Paragraph&& paragraph) { segmenter.add(paragraph); });
    if (!read) return read.error();
    // The XML text is no longer needed; free it before the full text is built.
    std::string().swap(*document_xml);

    parser::ParsedManuscript manuscript;
    manuscript.title = parser::title_from_path(path);
    manuscript.file_format = "docx";
    manuscript.scenes = std::move(segmenter).finish();
    size_t full_text_length = 0;
    for (const auto& scene : manuscript.scenes) full_text_length += scene.content.size() + 1;
    manuscript.full_text.reserve(full_text_length);
    for (const auto& scene : manuscript.scenes) {
        if (scene.position != 0) manuscript.full_text.push_back('\n');
        manuscript.full_text.append(scene.content);
    }
    return manuscript;
}

}  // namespace pelmora::parser::docx
