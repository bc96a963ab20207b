// The libxml2 text reader behind XmlPullReader. Messages that libxml2 would
// print go to an error sink instead; which errors end the reading is the
// caller's choice.
#include "parser/xml_pull_reader.hpp"

#include <libxml/xmlreader.h>

#include <fmt/format.h>

#include <climits>
#include <mutex>

#include "parser/xml_attribute_flood.hpp"

namespace pelmora::parser {

// Lives on the heap behind errors_ because libxml2 keeps its raw address as the callback context.
// Moving an XmlPullReader moves the unique_ptr but not the sink, so that address stays good.
struct XmlPullReader::ErrorSink {
    XmlReadOptions options;
    // The first error that counts; libxml2 may report more after it.
    bool has_error = false;
    std::string first_message;
    int first_line = 0;
    // Set once an error has come that ends the reading.
    bool stopped = false;
};

namespace {

constexpr std::string_view kXmlWhiteSpace = " \t\r\n";

// Gives an empty view for null, so callers need no check of their own. The view borrows the text
// and lasts only as long as libxml2 keeps it.
std::string_view as_view(const xmlChar* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// Cuts a view without copying: " \n ab c\t" has its first kept character at 3 and its last at 6,
// giving "ab c". Text of white space alone gives an empty view.
std::string_view trim_xml_white_space(std::string_view text) {
    const size_t begin = text.find_first_not_of(kXmlWhiteSpace);
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(kXmlWhiteSpace);
    return text.substr(begin, end - begin + 1);
}

std::string default_wording(const XmlFailure& failure) {
    switch (failure.kind) {
        case XmlFailureKind::TooLarge:
            return fmt::format("{} is too large to read", failure.document_name);
        case XmlFailureKind::CannotOpen:
            return fmt::format("{} cannot be read as XML", failure.document_name);
        case XmlFailureKind::ParserError:
            return fmt::format("{} in {} at line {}",
                               failure.parser_message.empty() ? "unknown XML error" : failure.parser_message,
                               failure.document_name, failure.line);
        case XmlFailureKind::TooManyAttributes:
            return fmt::format("{} cannot be read: it has {} (line {}), more than any manuscript needs",
                               failure.document_name, failure.parser_message, failure.line);
        // Falls out of the switch to the general sentence below, as there is no parser message or
        // line to quote.
        case XmlFailureKind::ReadFailed:
            break;
    }
    return fmt::format("{} is not well-formed XML", failure.document_name);
}

// The failure holds views into the options and the message, so a wording function may use them
// only during the call and must return a string of its own.
Error worded(const XmlReadOptions& options, XmlFailureKind kind, std::string_view parser_message = {}, int line = 0) {
    XmlFailure failure;
    failure.kind = kind;
    failure.document_name = options.document_name;
    failure.parser_message = parser_message;
    failure.line = line;
    return make_error(options.wording != nullptr ? options.wording(failure) : default_wording(failure));
}

// libxml2 calls this from inside xmlTextReaderRead, so it only records; next() looks at the sink
// once the read returns.
void collect_error(void* context, xmlErrorPtr error) {
    auto* sink = static_cast<XmlPullReader::ErrorSink*>(context);
    // Warnings and namespace errors (an undeclared prefix, say) never count:
    // elements are known by their names as written anyway.
    if (error == nullptr || error->level < XML_ERR_ERROR || error->domain == XML_FROM_NAMESPACE) return;
    if (sink->options.stop_at_first_error || error->level == XML_ERR_FATAL) sink->stopped = true;
    if (sink->has_error) return;
    sink->has_error = true;
    // A null message becomes an empty one, which the default wording replaces with "unknown XML
    // error".
    std::string_view message = as_view(reinterpret_cast<const xmlChar*>(error->message));
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.remove_suffix(1);
    sink->first_message.assign(message);
    sink->first_line = error->line;
}

}  // namespace

XmlPullReader::XmlPullReader(_xmlTextReader* reader, std::unique_ptr<ErrorSink> errors)
    : reader_(reader), errors_(std::move(errors)) {}

// text_ can be copied as it is: it points into memory held by the libxml2 reader, which changes
// owner but does not move. The other object is left with a null reader and may only be destroyed
// or assigned to.
XmlPullReader::XmlPullReader(XmlPullReader&& other) noexcept
    : reader_(std::exchange(other.reader_, nullptr)),
      errors_(std::move(other.errors_)),
      kind_(other.kind_),
      text_(other.text_) {}

XmlPullReader& XmlPullReader::operator=(XmlPullReader&& other) noexcept {
    if (this != &other) {
        // The old reader goes first, while the sink it points to still exists; the assignment to
        // errors_ below frees that sink.
        if (reader_ != nullptr) xmlFreeTextReader(reader_);
        reader_ = std::exchange(other.reader_, nullptr);
        errors_ = std::move(other.errors_);
        kind_ = other.kind_;
        text_ = other.text_;
    }
    return *this;
}

// The body runs before the members are destroyed, so the libxml2 reader is gone before its sink
// is.
XmlPullReader::~XmlPullReader() {
    if (reader_ != nullptr) xmlFreeTextReader(reader_);
}

// The checks run from cheap to costly, and nothing reaches libxml2 until both the size and the
// attribute limits hold.
Expected<XmlPullReader> XmlPullReader::open(std::string_view xml, XmlReadOptions options) {
    // xmlReaderForMemory takes its length as an int, so a larger size would not survive the cast
    // below.
    if (xml.size() > static_cast<size_t>(INT_MAX)) return worded(options, XmlFailureKind::TooLarge);
    if (auto flood = find_attribute_flood(xml)) {
        return worded(options, XmlFailureKind::TooManyAttributes, flood->description, flood->line);
    }
    // libxml2's global set-up is not safe against concurrent first use.
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    // NONET: never fetch anything. Entities are not substituted (no NOENT) and
    // no external DTD is loaded (no DTDLOAD), so a document cannot reach out
    // or expand itself. NOERROR and NOWARNING keep libxml2 off stderr.
    const int parse_options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlTextReaderPtr reader =
        xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", parse_options);
    if (reader == nullptr) return worded(options, XmlFailureKind::CannotOpen);
    auto errors = std::make_unique<ErrorSink>();
    // The options are moved only here, after the last failure that is worded from them.
    errors->options = std::move(options);
    xmlTextReaderSetStructuredErrorHandler(reader, collect_error, errors.get());
    return XmlPullReader(reader, std::move(errors));
}

// Loops only to skip Text nodes that trimming leaves empty; any other outcome returns at once.
Expected<bool> XmlPullReader::next() {
    for (;;) {
        const int status = xmlTextReaderRead(reader_);
        // The stopped flag counts even when the read itself succeeded, so a node that arrives
        // together with an ending error is not handed out.
        if (status < 0 || errors_->stopped) {
            if (!errors_->has_error) return worded(errors_->options, XmlFailureKind::ReadFailed);
            return worded(errors_->options, XmlFailureKind::ParserError, errors_->first_message,
                          errors_->first_line);
        }
        // The end is reported as a plain false even if a recoverable error was recorded on the
        // way, which can happen only when stop_at_first_error is false.
        if (status == 0) return false;
        // Clears the last node's text, so text() is empty on every kind but Text.
        text_ = {};
        switch (xmlTextReaderNodeType(reader_)) {
            case XML_READER_TYPE_ELEMENT:
                // libxml2 sends no end node for <a/>, while <a></a> gives a start and an end. A
                // caller that counts depth must therefore not go deeper on EmptyElement.
                kind_ = xmlTextReaderIsEmptyElement(reader_) == 1 ? XmlNodeKind::EmptyElement
                                                                  : XmlNodeKind::StartElement;
                return true;
            case XML_READER_TYPE_END_ELEMENT:
                kind_ = XmlNodeKind::EndElement;
                return true;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                kind_ = XmlNodeKind::Text;
                text_ = as_view(xmlTextReaderConstValue(reader_));
                if (!errors_->options.trim_text) return true;
                text_ = trim_xml_white_space(text_);
                if (!text_.empty()) return true;
                // Continues the outer loop, not the switch, and so reads the next node.
                continue;
            default:
                kind_ = XmlNodeKind::Other;
                return true;
        }
    }
}

XmlNodeKind XmlPullReader::kind() const { return kind_; }

std::string_view XmlPullReader::name() const { return as_view(xmlTextReaderConstName(reader_)); }

// "w:p" has its colon at 1 and gives "p"; a name without a colon comes back whole. The view is as
// short-lived as the one from name().
std::string_view XmlPullReader::local_name() const {
    const std::string_view full = name();
    const size_t colon = full.rfind(':');
    // libxml2 keeps names as checked UTF-8, so no further validation is needed.
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

std::string_view XmlPullReader::text() const { return text_; }

// libxml2 hands over an allocated copy, which is freed here once the string has its own. An
// attribute that is present but empty gives an empty string, not nullopt.
std::optional<std::string> XmlPullReader::attribute(const char* qualified_name) const {
    xmlChar* value = xmlTextReaderGetAttribute(reader_, reinterpret_cast<const xmlChar*>(qualified_name));
    if (value == nullptr) return std::nullopt;
    std::string result(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

}  // namespace pelmora::parser
