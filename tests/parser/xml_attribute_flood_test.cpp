// The look for attribute floods before libxml2 parses: what counts toward the
// limits, what is passed over, and where a flood is reported.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "parser/xml_attribute_flood.hpp"

namespace pelmora::parser {
namespace {

// `count` attributes, each written by `one` from its index.
std::string attributes(size_t count, std::string (*one)(size_t)) {
    // Takes a plain function pointer, so the capture-free lambda for namespace declarations below
    // fits as well as the named helpers.
    std::string text;
    for (size_t index = 0; index < count; ++index) text += one(index);
    return text;
}

// The leading space separates each attribute from what precedes it, and the index keeps the names
// distinct.
std::string plain(size_t index) { return " a" + std::to_string(index) + "=\"1\""; }
std::string holding_a_closing_bracket(size_t index) { return " a" + std::to_string(index) + "='x>y'"; }
std::string attribute_default(size_t index) { return " d" + std::to_string(index) + " CDATA \"1\""; }
// In an entity's text, written with character references only.
std::string by_references(size_t index) { return " a" + std::to_string(index) + "&#61;&#39;1&#39;"; }

// Compared in full, so the wording and the limit of 256 must match what the finder reports.
const std::string kElementFlood = "an element with more than 256 attributes";
const std::string kDocumentTypeFlood = "a document type that declares more than 16 attributes";

TEST(AttributeFlood, LimitsAndWhatCountsTowardThem) {
    struct Case {
        const char* name;
        std::string xml;
        std::optional<std::string> description;  // none: no flood
        // Counted from 1, and compared just for cases that expect a flood.
        int line = 0;
    };
    const Case cases[] = {
        {"as many attributes as allowed", "<r><e" + attributes(256, plain) + "/></r>", std::nullopt},
        {"one more", "<?xml version=\"1.0\"?>\n<r>\n<e" + attributes(257, plain) + "></e></r>", kElementFlood, 3},
        {"namespace declarations count too", "<r" + attributes(257, [](size_t index) {
             return " xmlns:p" + std::to_string(index) + "=\"urn:x\"";
         }) + "/>",
         kElementFlood, 1},
        {"a '>' inside a value does not end the tag", "<e" + attributes(257, holding_a_closing_bracket) + "/>",
         kElementFlood, 1},
        {"markup inside a comment, CDATA or a processing instruction is text",
         "<r><!-- <e" + attributes(300, plain) + "> --><![CDATA[<e" + attributes(300, plain) + ">]]><?p <e" +
             attributes(300, plain) + "> ?></r>",
         std::nullopt},
        {"apostrophes in text are no quotes", "<r><t>it's Anna's</t><e" + attributes(256, plain) + "/></r>",
         std::nullopt},
        {"defaults declared for an element", "<!DOCTYPE r [<!ATTLIST e" + attributes(17, attribute_default) +
             ">]>\n<r><e/></r>",
         kDocumentTypeFlood, 1},
        {"as many defaults as allowed", "<!DOCTYPE r [<!ATTLIST e" + attributes(16, attribute_default) + ">]><r/>",
         std::nullopt},
        {"an entity whose text is an element written with references",
         "<!DOCTYPE r [\n<!ENTITY x \"&#60;e" + attributes(6, by_references) + "/>\">]><r>&x;</r>", kDocumentTypeFlood,
         1},
        {"the entities and system ids of an ordinary document type",
         "<!DOCTYPE r SYSTEM \"r.dtd?a=1]>\" [<!ENTITY word \"expanded\"><!-- ] > --><!ENTITY secret SYSTEM "
         "\"file:///etc/hostname\">]><r>&word;</r>",
         std::nullopt},
        {"a flood after a document type is still found",
         "<!DOCTYPE r [<!ENTITY word \"a ] b > c\">]>\n<r><e" + attributes(257, plain) + "/></r>", kElementFlood, 2},
    };
    for (const auto& c : cases) {
        const auto flood = find_attribute_flood(c.xml);
        // The description is streamed just when the expectation fails, so the flood exists
        // whenever it is read. The continue skips the checks that need one.
        if (!c.description) {
            EXPECT_FALSE(flood) << c.name << ": " << flood->description;
            continue;
        }
        // Stops the whole test, not just this case, because the next lines dereference the flood.
        ASSERT_TRUE(flood) << c.name;
        EXPECT_EQ(flood->description, *c.description) << c.name;
        EXPECT_EQ(flood->line, c.line) << c.name;
    }
}

}  // namespace
}  // namespace pelmora::parser
