// One paragraph of a Word document's body, as the segmentation sees it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace pelmora::parser::docx {

struct Paragraph {
    std::string text;                  // the runs' text as written, tabs and line breaks included
    std::optional<std::string> style;  // the value of the paragraph's style reference
    bool page_break = false;           // it holds a manual page break
    size_t page_break_offset = 0;      // where in `text` the first page break stands
};

}  // namespace pelmora::parser::docx
