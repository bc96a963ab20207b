// A forward-only XML reader over text in memory (libxml2's xmlTextReader),
// set up the one safe way the readers use it: no network, no external DTD,
// no entity expansion. Each reader words its own failures and picks whether
// text comes as written or trimmed.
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
    Text,          // character data, references already resolved
    Other,         // comments, CDATA, processing instructions, the document type, ...
};

enum class XmlFailureKind {
    TooLarge,     // more than libxml2 can take in one buffer
    CannotOpen,   // libxml2 could not set up a reader
    ParserError,  // the document breaks an XML rule; libxml2 said which
    ReadFailed,   // the reading stopped without libxml2 saying why
    TooManyAttributes,  // refused before parsing (xml_attribute_flood.hpp)
};

struct XmlFailure {
    XmlFailureKind kind = XmlFailureKind::ReadFailed;
    std::string_view document_name;
    // For a ParserError: libxml2's message without its line break (empty if
    // it gave none) and the line it names. For TooManyAttributes: what was
    // found and where.
    std::string_view parser_message;
    int line = 0;
};

// Turns a failure into the text the writer reads.
using XmlFailureWording = std::string (*)(const XmlFailure& failure);

struct XmlReadOptions {
    // Appears in messages only.
    std::string document_name;
    // True: the first error ends the reading. False: only a fatal one does
    // (a broken well-formedness rule); the message is still the first error's.
    bool stop_at_first_error = true;
    // True: Text nodes come trimmed of XML white space, and those with nothing
    // left are skipped. False: every Text node comes as written, white space
    // included.
    bool trim_text = false;
    // Null: "<parser message> in <document name> at line <n>" and the like.
    XmlFailureWording wording = nullptr;
};

class XmlPullReader {
public:
    // The text must outlive the reader. Text with an element of more
    // attributes than a manuscript needs is refused before libxml2 sees it.
    static Expected<XmlPullReader> open(std::string_view xml, XmlReadOptions options);

    XmlPullReader(XmlPullReader&&) noexcept;
    XmlPullReader& operator=(XmlPullReader&&) noexcept;
    ~XmlPullReader();

    // Moves to the next node: true when there is one, false at the end of the
    // document, or the worded failure when the XML is not well formed.
    Expected<bool> next();

    XmlNodeKind kind() const;
    // The element's whole name as written, prefix included ("w:p").
    std::string_view name() const;
    // The element's name after its last ":" (the prefix is not resolved, so an
    // undeclared prefix still gives the local name).
    std::string_view local_name() const;
    // The text of a Text node; valid until the next call to next().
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
    std::string_view text_;
};

}  // namespace pelmora::parser
