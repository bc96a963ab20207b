// Small manuscript files made on the fly: a .docx with given paragraphs and a
// Scrivener package with given binder items and texts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pelmora::testing {

struct DocxParagraph {
    std::string text;
    std::string style;  // e.g. "Heading1"; empty for body text
};

// Writes a minimal Word document whose body holds these paragraphs.
void write_docx(const std::filesystem::path& path, const std::vector<DocxParagraph>& paragraphs);

struct ScrivText {
    std::string id;       // binder UUID
    std::string title;
    std::string rtf_body;  // plain text; each line becomes an RTF paragraph
};

struct ScrivPackage {
    std::string author;
    // Chapters of the draft: a folder title and its texts.
    std::vector<std::pair<std::string, std::vector<ScrivText>>> chapters;
    std::vector<ScrivText> character_sheets;  // inside a folder "Characters"
};

// Writes a package in the newer layout (Files/Data/<id>/content.rtf).
void write_scriv(const std::filesystem::path& package, const ScrivPackage& contents);

}  // namespace pelmora::testing
