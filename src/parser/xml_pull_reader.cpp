// The libxml2 text reader behind XmlPullReader. Messages that libxml2 would
// print go to an error sink instead, and the first error ends the reading.
#include "parser/xml_pull_reader.hpp"

#include <libxml/xmlreader.h>

#include <fmt/format.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace pelmora::parser {

struct XmlPullReader::ErrorSink {
    std::string document_name;
    std::string first_error;
};

namespace {

void collect_error(void* context, xmlErrorPtr error) {
    auto* sink = static_cast<XmlPullReader::ErrorSink*>(context);
    // Warnings and namespace errors (an undeclared prefix, say) do not stop
    // the reading: elements are known by their local names anyway.
    if (error == nullptr || error->level < XML_ERR_ERROR || error->domain == XML_FROM_NAMESPACE ||
        !sink->first_error.empty()) {
        return;
    }
    std::string message = error->message != nullptr ? error->message : "unknown XML error";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    sink->first_error = fmt::format("{} in {} at line {}", message, sink->document_name, error->line);
}

}  // namespace

XmlPullReader::XmlPullReader(_xmlTextReader* reader, std::unique_ptr<ErrorSink> errors)
    : reader_(reader), errors_(std::move(errors)) {}

XmlPullReader::XmlPullReader(XmlPullReader&& other) noexcept
    : reader_(std::exchange(other.reader_, nullptr)), errors_(std::move(other.errors_)), kind_(other.kind_) {}

XmlPullReader& XmlPullReader::operator=(XmlPullReader&& other) noexcept {
    if (this != &other) {
        if (reader_ != nullptr) xmlFreeTextReader(reader_);
        reader_ = std::exchange(other.reader_, nullptr);
        errors_ = std::move(other.errors_);
        kind_ = other.kind_;
    }
    return *this;
}

XmlPullReader::~XmlPullReader() {
    if (reader_ != nullptr) xmlFreeTextReader(reader_);
}

Expected<XmlPullReader> XmlPullReader::open(std::string_view xml, const std::string& document_name) {
    if (xml.size() > static_cast<size_t>(INT_MAX)) {
        return make_error(fmt::format("{} is too large to read", document_name));
    }
    // libxml2's global set-up is not safe against concurrent first use.
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    // NONET: never fetch anything. Entities are not substituted (no NOENT) and
    // no external DTD is loaded (no DTDLOAD), so a document cannot reach out
    // or expand itself.
    const int options = XML_PARSE_NONET;
    xmlTextReaderPtr reader = xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", options);
    if (reader == nullptr) return make_error(fmt::format("{} cannot be read as XML", document_name));
    auto errors = std::make_unique<ErrorSink>();
    errors->document_name = document_name;
    xmlTextReaderSetStructuredErrorHandler(reader, collect_error, errors.get());
    return XmlPullReader(reader, std::move(errors));
}

Expected<bool> XmlPullReader::next() {
    const int status = xmlTextReaderRead(reader_);
    if (status < 0 || !errors_->first_error.empty()) {
        if (errors_->first_error.empty()) return make_error(fmt::format("{} is not well-formed XML", errors_->document_name));
        return make_error(errors_->first_error);
    }
    if (status == 0) return false;
    switch (xmlTextReaderNodeType(reader_)) {
        case XML_READER_TYPE_ELEMENT:
            kind_ = xmlTextReaderIsEmptyElement(reader_) == 1 ? XmlNodeKind::EmptyElement : XmlNodeKind::StartElement;
            break;
        case XML_READER_TYPE_END_ELEMENT:
            kind_ = XmlNodeKind::EndElement;
            break;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            kind_ = XmlNodeKind::Text;
            break;
        default:
            kind_ = XmlNodeKind::Other;
            break;
    }
    return true;
}

XmlNodeKind XmlPullReader::kind() const { return kind_; }

std::string_view XmlPullReader::local_name() const {
    const xmlChar* name = xmlTextReaderConstName(reader_);
    if (name == nullptr) return {};
    std::string_view full(reinterpret_cast<const char*>(name));
    const size_t colon = full.rfind(':');
    // libxml2 keeps names as checked UTF-8, so no further validation is needed.
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

std::string_view XmlPullReader::text() const {
    const xmlChar* value = xmlTextReaderConstValue(reader_);
    if (value == nullptr) return {};
    return std::string_view(reinterpret_cast<const char*>(value));
}

std::optional<std::string> XmlPullReader::attribute(const char* qualified_name) const {
    xmlChar* value = xmlTextReaderGetAttribute(reader_, reinterpret_cast<const xmlChar*>(qualified_name));
    if (value == nullptr) return std::nullopt;
    std::string result(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

}  // namespace pelmora::parser
