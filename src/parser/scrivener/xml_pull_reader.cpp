// libxml2's text reader behind the small pull interface the binder needs.
#include "parser/scrivener/xml_pull_reader.hpp"

#include <fmt/format.h>
#include <libxml/xmlreader.h>

#include <climits>

namespace pelmora::scrivener {
namespace {

constexpr std::string_view kXmlWhiteSpace = " \t\r\n";

// The view returned points into `text`. For " a b \n", begin is 1 and end is 3, so three
// characters remain, "a b".
std::string_view trim_xml_white_space(std::string_view text) {
    const size_t begin = text.find_first_not_of(kXmlWhiteSpace);
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(kXmlWhiteSpace);
    return text.substr(begin, end - begin + 1);
}

std::string_view as_view(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

}  // namespace

struct XmlPullReader::State {
    struct ReaderCloser {
        void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
    };

    std::unique_ptr<xmlTextReader, ReaderCloser> reader;
    // The first error the parser reported; libxml2 may report more after it.
    // Only a fatal one (a broken well-formedness rule) ends the reading.
    std::string first_error;
    bool saw_fatal_error = false;
    // Set at the end and after an error alike: a later next() then gives EndOfDocument, so callers
    // must stop at the first error.
    bool finished = false;
    bool input_too_large = false;

    // Called by libxml2 while next() reads; it can only note the error here, and next() turns it
    // into a result.
    static void record_error(void* context, const xmlError* error) {
        auto* self = static_cast<State*>(context);
        if (!error || error->level < XML_ERR_ERROR) return;
        // The flag is set before the early return below, because a milder error may already have
        // filled `first_error`; that earlier message is then the one reported.
        if (error->level == XML_ERR_FATAL) self->saw_fatal_error = true;
        if (!self->first_error.empty()) return;
        std::string_view message = error->message ? std::string_view(error->message) : "malformed XML";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.remove_suffix(1);
        self->first_error = fmt::format("XML error at line {}: {}", error->line, message);
    }
};

XmlPullReader::XmlPullReader(std::string_view document) : state_(std::make_unique<State>()) {
    // The size is passed to libxml2 as an int. A constructor has no result to fail with, so next()
    // reports the refusal.
    if (document.size() > static_cast<size_t>(INT_MAX)) {
        state_->input_too_large = true;
        return;
    }
    // NONET: nothing is fetched. Neither NOENT nor DTDLOAD: entities stay
    // unexpanded and no external DTD is read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    state_->reader.reset(xmlReaderForMemory(document.data(), static_cast<int>(document.size()), nullptr, "UTF-8",
                                            options));
    if (state_->reader) {
        // The context is the heap-held State, whose address stays fixed as long as this object
        // lives.
        xmlTextReaderSetStructuredErrorHandler(
            state_->reader.get(),
            [](void* context, xmlErrorPtr error) { State::record_error(context, error); }, state_.get());
    }
}

// Defined here because unique_ptr needs the complete State to delete it.
XmlPullReader::~XmlPullReader() = default;

Expected<XmlEventKind> XmlPullReader::next() {
    if (state_->input_too_large) return make_error("XML error: the document is too large");
    if (!state_->reader) return make_error("XML error: the reader could not be created");
    if (state_->finished) return XmlEventKind::EndOfDocument;
    xmlTextReaderPtr reader = state_->reader.get();
    for (;;) {
        const int status = xmlTextReaderRead(reader);
        // The flag counts even when the read succeeded, so no node is handed out once a fatal
        // error is known.
        if (status < 0 || state_->saw_fatal_error) {
            state_->finished = true;
            if (state_->first_error.empty()) state_->first_error = "XML error: malformed document";
            return make_error(state_->first_error);
        }
        if (status == 0) {
            state_->finished = true;
            return XmlEventKind::EndOfDocument;
        }
        switch (xmlTextReaderNodeType(reader)) {
            case XML_READER_TYPE_ELEMENT:
                // libxml2 gives no end element for "<a/>", so no EndTag follows an
                // EmptyElementTag; "<a></a>" gives both tags.
                return xmlTextReaderIsEmptyElement(reader) == 1 ? XmlEventKind::EmptyElementTag
                                                                 : XmlEventKind::StartTag;
            case XML_READER_TYPE_END_ELEMENT:
                return XmlEventKind::EndTag;
            case XML_READER_TYPE_TEXT: {
                const std::string_view trimmed = trim_xml_white_space(as_view(xmlTextReaderConstValue(reader)));
                if (trimmed.empty()) continue;
                // Copied, since libxml2 may free the value on the next read; text() keeps this
                // until another text event.
                text_.assign(trimmed);
                return XmlEventKind::Text;
            }
            // Comments, CDATA and unexpanded entity references split the text around them:
            // "one<!-- x -->two" arrives as two Text events.
            default:
                continue;
        }
    }
}

std::string_view XmlPullReader::name() const {
    return state_->reader ? as_view(xmlTextReaderConstName(state_->reader.get())) : std::string_view();
}

std::optional<std::string> XmlPullReader::attribute(const char* qualified_name) const {
    if (!state_->reader) return std::nullopt;
    // libxml2 allocates this string for the caller, hence the copy and the xmlFree.
    xmlChar* value = xmlTextReaderGetAttribute(state_->reader.get(), reinterpret_cast<const xmlChar*>(qualified_name));
    if (!value) return std::nullopt;
    std::string result(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

}  // namespace pelmora::scrivener
