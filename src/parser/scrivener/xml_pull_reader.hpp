// A forward-only reader over an XML document held in memory, on libxml2's
// xmlTextReader: no network, no external DTD, entities never expanded.
// Text events come trimmed of XML white space and are dropped when nothing
// remains; CDATA, comments and processing instructions are not reported.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::scrivener {

enum class XmlEventKind {
    StartTag,
    EmptyElementTag,
    EndTag,
    Text,
    EndOfDocument,
};

class XmlPullReader {
public:
    // `document` must outlive the reader.
    explicit XmlPullReader(std::string_view document);
    ~XmlPullReader();
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;

    // The next event; a malformed document (mismatched tags, an undefined
    // entity, bad syntax) gives the reader's message with its line.
    Expected<XmlEventKind> next();

    // The element's whole name as written (prefix included) on a tag event.
    std::string_view name() const;

    // The value of the attribute with exactly this qualified name on a start
    // or empty-element tag; nothing when it is missing.
    std::optional<std::string> attribute(const char* qualified_name) const;

    // The trimmed, unescaped text of a text event.
    const std::string& text() const { return text_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    std::string text_;
};

}  // namespace pelmora::scrivener
