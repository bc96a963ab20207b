// A look over XML text, before libxml2 parses it, for elements that carry
// more attributes than any manuscript needs. libxml2 checks each attribute of
// a start tag against every earlier one, so a few hundred thousand attributes
// in one tag (a file of under a megabyte) would hold the import for minutes.
// Attributes can also come from the document type: defaults declared for an
// element apply to every such element, and an entity's text is parsed as
// markup when it is used; those are bounded too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora::parser {

// Word writes a few dozen at most (the root's namespace declarations).
inline constexpr size_t kMaxAttributesPerElement = 256;
// Neither Word documents nor binders declare any.
inline constexpr size_t kMaxAttributesFromDocumentType = 16;

struct AttributeFlood {
    std::string description;  // what was found, e.g. "an element with more than 256 attributes"
    int line = 0;             // where, counted from 1
};

// The first place where `xml` passes one of the limits, or nothing. The look
// is lexical (comments, CDATA, processing instructions and quoted values are
// passed over as XML defines them) and may overcount in malformed text, which
// libxml2 refuses anyway.
std::optional<AttributeFlood> find_attribute_flood(std::string_view xml);

}  // namespace pelmora::parser
