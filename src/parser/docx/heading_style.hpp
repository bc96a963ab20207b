// Which paragraph styles mark Word's first two heading levels.
#pragma once

#include <optional>
#include <string>

namespace pelmora::parser::docx {

enum class HeadingLevel { Chapter, Scene };

// The style identifiers are compared exactly: "Heading1" and "1" (and
// "Heading2" and "2"), plus the identifier that German Word gives its
// built-in headings ("Überschrift 1" loses its non-ASCII letter). Other
// styles, "Title" and "Heading3" among them, are no heading.
std::optional<HeadingLevel> heading_level(const std::optional<std::string>& style);

}  // namespace pelmora::parser::docx
