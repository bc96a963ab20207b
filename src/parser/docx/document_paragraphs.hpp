// Reading the paragraphs of "word/document.xml" in one forward pass.
#pragma once

#include <functional>
#include <string_view>

#include "common/expected.hpp"
#include "parser/docx/paragraph.hpp"

namespace pelmora::parser::docx {

// Hands each paragraph to `on_paragraph` as it closes, so that no list of
// them is ever held. A paragraph nested in another (the text box of a drawing
// anchored inside a paragraph) comes before the one that holds it, and
// neither loses text. Fails with the XML reader's message when the XML is not
// well formed or uses an entity it does not define; the paragraphs handed
// over until then belong to a document that is refused.
Expected<void> read_paragraphs(std::string_view document_xml, const std::function<void(Paragraph&&)>& on_paragraph);

}  // namespace pelmora::parser::docx
