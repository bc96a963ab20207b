/*
 * Writes small manuscript files for tests: a docx holding a single document part, and a Scrivener
 * package made of a binder file and one RTF file per text. The package is tied together by ids:
 * the id that a text has in the binder also names the folder of its content. Titles and docx text
 * are XML-escaped, while RTF bodies go through their own escaping, which leaves pure ASCII.
 */
#include "support/manuscript_fixtures.hpp"

#include <zip.h>

#include <fstream>
#include <stdexcept>

#include "support/xml_escape.hpp"

namespace pelmora::testing {
namespace {

// RTF with non-ASCII characters written as \uN escapes.
std::string rtf_escape(const std::string& text) {
    std::string out;
    for (size_t index = 0; index < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[index]);
        if (c < 0x80) {
            // Backslash and braces are RTF syntax, so they get a backslash in front.
            if (c == '\\' || c == '{' || c == '}') out += '\\';
            if (c == '\n') {
                out += "\\par\n";
            } else {
                out += static_cast<char>(c);
            }
            ++index;
            continue;
        }
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        uint32_t code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int extra = 1; extra < length; ++extra) code = (code << 6) | (text[index + extra] & 0x3F);
        index += static_cast<size_t>(length);
        if (code > 0xFFFF) {
            code -= 0x10000;
            out += "\\u" + std::to_string(static_cast<int16_t>(0xD800 + (code >> 10))) + "?";
            out += "\\u" + std::to_string(static_cast<int16_t>(0xDC00 + (code & 0x3FF))) + "?";
        } else {
            // RTF takes the number as signed, so codes from 0x8000 up come out negative, as U+FFFD
            // does with -3. The "?" is what a reader without Unicode support shows instead.
            out += "\\u" + std::to_string(static_cast<int16_t>(code)) + "?";
        }
    }
    return out;
}

void write_file(const std::filesystem::path& path, const std::string& content) {
    // Each text has a folder of its own, which does not exist yet when its file is written.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

}  // namespace

void write_docx(const std::filesystem::path& path, const std::vector<DocxParagraph>& paragraphs) {
    std::string body;
    for (const auto& paragraph : paragraphs) {
        body += "<w:p>";
        if (!paragraph.style.empty()) body += "<w:pPr><w:pStyle w:val=\"" + paragraph.style + "\"/></w:pPr>";
        // Without xml:space="preserve", a reader may drop spaces at the ends of the text.
        body += "<w:r><w:t xml:space=\"preserve\">" + escape_xml(paragraph.text) + "</w:t></w:r></w:p>";
    }
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
        body + "</w:body></w:document>";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot create " + path.string());
    auto* owned = new std::string(document);
    // libzip reads this buffer only in zip_close, and the final 0 leaves its ownership here, so it
    // must live until the archive is closed.
    zip_source_t* source = zip_source_buffer(archive, owned->data(), owned->size(), 0);
    zip_file_add(archive, "word/document.xml", source, ZIP_FL_ENC_UTF_8);
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
    delete owned;
}

void write_scriv(const std::filesystem::path& package, const ScrivPackage& contents) {
    std::filesystem::create_directories(package / "Files" / "Data");
    auto item = [](const ScrivText& text) {
        return "<BinderItem UUID=\"" + text.id + "\" Type=\"Text\"><Title>" + escape_xml(text.title) +
               "</Title></BinderItem>";
    };
    std::string draft;
    int folder_index = 0;
    for (const auto& [folder_title, texts] : contents.chapters) {
        // Folders are numbered from 1 in chapter order: "folder-1", "folder-2".
        draft += "<BinderItem UUID=\"folder-" + std::to_string(++folder_index) + "\" Type=\"Folder\"><Title>" +
                 escape_xml(folder_title) + "</Title><Children>";
        for (const auto& text : texts) draft += item(text);
        draft += "</Children></BinderItem>";
    }
    std::string sheets;
    for (const auto& sheet : contents.character_sheets) sheets += item(sheet);
    const std::string binder =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ScrivenerProject><Binder>"
        "<BinderItem UUID=\"draft\" Type=\"DraftFolder\"><Title>Draft</Title><Children>" +
        draft +
        "</Children></BinderItem>"
        "<BinderItem UUID=\"characters\" Type=\"Folder\"><Title>Characters</Title><Children>" +
        sheets + "</Children></BinderItem></Binder><ProjectProperties><Author>" + escape_xml(contents.author) +
        "</Author></ProjectProperties></ScrivenerProject>";
    // "Novel.scriv" gets the binder "Novel.scrivx".
    write_file(package / (package.stem().string() + ".scrivx"), binder);
    auto write_text = [&](const ScrivText& text) {
        // The id is used unescaped in the binder and as a folder name here, so it must suit both
        // and be unique, or one text would overwrite another.
        write_file(package / "Files" / "Data" / text.id / "content.rtf",
                   "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl\\f0 Times;}\\f0 " + rtf_escape(text.rtf_body) + "}");
    };
    for (const auto& chapter : contents.chapters) {
        for (const auto& text : chapter.second) write_text(text);
    }
    for (const auto& sheet : contents.character_sheets) write_text(sheet);
}

}  // namespace pelmora::testing
