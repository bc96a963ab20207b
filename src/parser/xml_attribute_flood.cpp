// One forward pass: markup is found with memchr-backed searches, and only
// start tags and the document type are looked into.
#include "parser/xml_attribute_flood.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace pelmora::parser {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

// Just past the first `terminator` at or after `from`; the end of the text
// when there is none (an unclosed comment: libxml2 refuses the rest).
size_t skip_past(std::string_view xml, size_t from, std::string_view terminator) {
    const size_t found = xml.find(terminator, from);
    return found == kNotFound ? xml.size() : found + terminator.size();
}

// Just past the comment, CDATA section or processing instruction that starts
// at `at`; nothing when none starts there. Markup inside them is text.
std::optional<size_t> skip_unparsed(std::string_view xml, size_t at) {
    const std::string_view rest = xml.substr(at);
    if (rest.starts_with("<!--")) return skip_past(xml, at + 4, "-->");
    if (rest.starts_with("<![CDATA[")) return skip_past(xml, at + 9, "]]>");
    if (rest.starts_with("<?")) return skip_past(xml, at + 2, "?>");
    return std::nullopt;
}

// From inside a tag or declaration to just past its closing ">", passing
// over quoted literals (a ">" may stand inside one) and handing each one's
// text to `on_literal`.
template <typename OnLiteral>
size_t skip_markup(std::string_view xml, size_t from, OnLiteral&& on_literal) {
    size_t position = from;
    while (position < xml.size()) {
        const size_t next = xml.find_first_of("'\">", position);
        if (next == kNotFound) return xml.size();
        if (xml[next] == '>') return next + 1;
        const size_t close = xml.find(xml[next], next + 1);
        if (close == kNotFound) {
            on_literal(xml.substr(next + 1));
            return xml.size();
        }
        on_literal(xml.substr(next + 1, close - next - 1));
        position = close + 1;
    }
    return xml.size();
}

// How many attributes an entity's text could hold once it is parsed as
// markup: each needs an "=" and quotes, written as themselves or as
// character references (which are replaced when the entity is declared).
size_t attribute_marks_in(std::string_view entity_text) {
    size_t marks = static_cast<size_t>(std::count_if(entity_text.begin(), entity_text.end(),
                                                     [](char c) { return c == '=' || c == '\'' || c == '"'; }));
    for (size_t found = entity_text.find("&#"); found != kNotFound; found = entity_text.find("&#", found + 2)) {
        ++marks;
    }
    return marks;
}

// The internal subset, from just after its "[" to just past its "]". Every
// quoted literal of an attribute-list declaration may be a default that
// applies to each element of that name; entity texts count by their marks.
size_t skip_internal_subset(std::string_view xml, size_t from, size_t& declared) {
    size_t position = from;
    while (position < xml.size()) {
        const size_t next = xml.find_first_of("<]", position);
        if (next == kNotFound) return xml.size();
        if (xml[next] == ']') return next + 1;
        const std::string_view rest = xml.substr(next);
        if (const auto past = skip_unparsed(xml, next)) {
            position = *past;
        } else if (rest.starts_with("<!ATTLIST")) {
            position = skip_markup(xml, next + 9, [&](std::string_view) { ++declared; });
        } else if (rest.starts_with("<!ENTITY")) {
            position = skip_markup(xml, next + 8, [&](std::string_view text) { declared += attribute_marks_in(text); });
        } else {
            position = skip_markup(xml, next + 1, [](std::string_view) {});
        }
    }
    return xml.size();
}

// From just after "<!DOCTYPE" to just past its ">".
size_t skip_document_type(std::string_view xml, size_t from, size_t& declared) {
    size_t position = from;
    while (position < xml.size()) {
        const size_t next = xml.find_first_of("'\"[>", position);
        if (next == kNotFound) return xml.size();
        const char mark = xml[next];
        if (mark == '>') return next + 1;
        if (mark == '[') {
            position = skip_internal_subset(xml, next + 1, declared);
            continue;
        }
        const size_t close = xml.find(mark, next + 1);
        if (close == kNotFound) return xml.size();
        position = close + 1;
    }
    return xml.size();
}

int line_at(std::string_view xml, size_t offset) {
    const std::string_view before = xml.substr(0, offset);
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace

std::optional<AttributeFlood> find_attribute_flood(std::string_view xml) {
    size_t position = 0;
    while ((position = xml.find('<', position)) != kNotFound) {
        const size_t tag = position;
        if (const auto past = skip_unparsed(xml, tag)) {
            position = *past;
        } else if (xml.substr(tag).starts_with("<!DOCTYPE")) {
            size_t declared = 0;
            position = skip_document_type(xml, tag + 9, declared);
            if (declared > kMaxAttributesFromDocumentType) {
                return AttributeFlood{fmt::format("a document type that declares more than {} attributes",
                                                  kMaxAttributesFromDocumentType),
                                      line_at(xml, tag)};
            }
        } else {
            // A start tag (each attribute has exactly one quoted value), an
            // end tag (none) or a stray "<!" (libxml2 refuses it).
            size_t attributes = 0;
            position = skip_markup(xml, tag + 1, [&](std::string_view) { ++attributes; });
            if (attributes > kMaxAttributesPerElement) {
                return AttributeFlood{
                    fmt::format("an element with more than {} attributes", kMaxAttributesPerElement),
                    line_at(xml, tag)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace pelmora::parser
