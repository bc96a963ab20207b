// Reading the paragraphs of "word/document.xml" in one forward pass.
#pragma once

#include <string_view>
#include <vector>

#include "common/expected.hpp"
#include "parser/docx/paragraph.hpp"

namespace pelmora::docx {

// Paragraphs in the order they close. A paragraph nested in another (the
// text box of a drawing anchored inside a paragraph) comes before the one
// that holds it, and neither loses text. Fails with the XML reader's message
// when the XML is not well formed or uses an entity it does not define.
Expected<std::vector<Paragraph>> read_paragraphs(std::string_view document_xml);

}  // namespace pelmora::docx
