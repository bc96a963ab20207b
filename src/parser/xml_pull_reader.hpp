// A forward-only XML reader over text in memory (libxml2's xmlTextReader),
// set up the one safe way the readers use it: no network, no external DTD,
// no entity expansion. Errors come back as the reader's own message.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

struct _xmlTextReader;

namespace pelmora::parser {

enum class XmlNodeKind {
    StartElement,  // <a>
    EmptyElement,  // <a/>
    EndElement,    // </a>
    Text,          // character data, white space included, references already resolved
    Other,         // comments, CDATA, processing instructions, the document type, ...
};

class XmlPullReader {
public:
    // The text must outlive the reader. `document_name` appears in messages only.
    static Expected<XmlPullReader> open(std::string_view xml, const std::string& document_name);

    XmlPullReader(XmlPullReader&&) noexcept;
    XmlPullReader& operator=(XmlPullReader&&) noexcept;
    ~XmlPullReader();

    // Moves to the next node: true when there is one, false at the end of the
    // document, or the reader's message when the XML is not well formed.
    Expected<bool> next();

    XmlNodeKind kind() const;
    // The element's name after its last ":" (the prefix is not resolved, so an
    // undeclared prefix still gives the local name).
    std::string_view local_name() const;
    // The text of a Text node.
    std::string_view text() const;
    // An attribute by its full qualified name ("w:val"); absent when missing.
    std::optional<std::string> attribute(const char* qualified_name) const;

    // Where libxml2's messages go while reading; defined in the .cpp.
    struct ErrorSink;

private:
    XmlPullReader(_xmlTextReader* reader, std::unique_ptr<ErrorSink> errors);

    _xmlTextReader* reader_ = nullptr;
    std::unique_ptr<ErrorSink> errors_;
    XmlNodeKind kind_ = XmlNodeKind::Other;
};

}  // namespace pelmora::parser
