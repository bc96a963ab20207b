/*
 * Maps a paragraph's optional style identifier to a chapter or scene heading; a missing or
 * unlisted identifier gives no level.
 */
#include "parser/docx/heading_style.hpp"

namespace pelmora::parser::docx {

std::optional<HeadingLevel> heading_level(const std::optional<std::string>& style) {
    if (!style) return std::nullopt;
    if (*style == "Heading1" || *style == "1" || *style == "berschrift1") return HeadingLevel::Chapter;
    if (*style == "Heading2" || *style == "2" || *style == "berschrift2") return HeadingLevel::Scene;
    return std::nullopt;
}

}  // namespace pelmora::parser::docx
