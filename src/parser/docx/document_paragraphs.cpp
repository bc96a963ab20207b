// The elements of WordprocessingML that matter for plain text: paragraphs
// (p), their style reference (pStyle), runs (r) and, inside runs, text (t),
// tabs (tab), breaks (br, cr). Word splits one word over several runs
// whenever formatting or revision marks change inside it, so runs are joined
// exactly as written: "Hel" + "lo" is "Hello".
#include "parser/docx/document_paragraphs.hpp"

#include <cstdint>
#include <string>

#include "parser/xml_pull_reader.hpp"

namespace pelmora::parser::docx {
namespace {

enum class ElementKind : uint8_t { Paragraph, Run, Text, Other };

ElementKind kind_of(std::string_view local_name) {
    if (local_name == "p") return ElementKind::Paragraph;
    if (local_name == "r") return ElementKind::Run;
    if (local_name == "t") return ElementKind::Text;
    return ElementKind::Other;
}

struct ReadingState {
    std::vector<ElementKind> open_elements;
    std::vector<Paragraph> open_paragraphs;  // innermost last
    const std::function<void(Paragraph&&)>& on_paragraph;

    bool parent_is(ElementKind kind) const { return !open_elements.empty() && open_elements.back() == kind; }
    Paragraph* innermost() { return open_paragraphs.empty() ? nullptr : &open_paragraphs.back(); }
};

// A start tag or an empty-element tag (which opens and closes at once).
void on_element(ReadingState& state, const parser::XmlPullReader& reader, bool is_empty) {
    const std::string_view name = reader.local_name();
    const ElementKind kind = kind_of(name);
    Paragraph* paragraph = state.innermost();
    if (kind == ElementKind::Paragraph) {
        // An empty paragraph has nothing to contribute.
        if (!is_empty) state.open_paragraphs.emplace_back();
    } else if (paragraph != nullptr && name == "pStyle") {
        if (auto style = reader.attribute("w:val")) paragraph->style = std::move(style);
    } else if (paragraph != nullptr && name == "br") {
        auto type = reader.attribute("w:type");
        if (type && *type == "page") {
            if (!paragraph->page_break) paragraph->page_break_offset = paragraph->text.size();
            paragraph->page_break = true;
        } else if (state.parent_is(ElementKind::Run)) {
            // A line or column break still separates the words on either side.
            paragraph->text.push_back('\n');
        }
    } else if (paragraph != nullptr && name == "cr" && state.parent_is(ElementKind::Run)) {
        paragraph->text.push_back('\n');
    } else if (paragraph != nullptr && name == "tab" && state.parent_is(ElementKind::Run)) {
        // Only a run's tab is a character; a tab inside "tabs" is a tab stop.
        paragraph->text.push_back('\t');
    }
    if (!is_empty) state.open_elements.push_back(kind);
}

void on_end_element(ReadingState& state) {
    if (state.open_elements.empty()) return;
    const ElementKind kind = state.open_elements.back();
    state.open_elements.pop_back();
    if (kind == ElementKind::Paragraph && !state.open_paragraphs.empty()) {
        state.on_paragraph(std::move(state.open_paragraphs.back()));
        state.open_paragraphs.pop_back();
    }
}

void on_text(ReadingState& state, std::string_view text) {
    // Text outside a t element (field codes, deleted text) is never part of the prose.
    if (!state.parent_is(ElementKind::Text)) return;
    if (Paragraph* paragraph = state.innermost()) paragraph->text.append(text);
}

}  // namespace

Expected<void> read_paragraphs(std::string_view document_xml, const std::function<void(Paragraph&&)>& on_paragraph) {
    auto reader = parser::XmlPullReader::open(document_xml, {.document_name = "word/document.xml"});
    if (!reader) return reader.error();
    ReadingState state{{}, {}, on_paragraph};
    while (true) {
        auto has_node = reader->next();
        if (!has_node) return has_node.error();
        if (!*has_node) break;
        switch (reader->kind()) {
            case parser::XmlNodeKind::StartElement:
                on_element(state, *reader, false);
                break;
            case parser::XmlNodeKind::EmptyElement:
                on_element(state, *reader, true);
                break;
            case parser::XmlNodeKind::EndElement:
                on_end_element(state);
                break;
            case parser::XmlNodeKind::Text:
                on_text(state, reader->text());
                break;
            case parser::XmlNodeKind::Other:
                break;
        }
    }
    // Paragraphs still open here belong to a document the reader rejected.
    return {};
}

}  // namespace pelmora::parser::docx
