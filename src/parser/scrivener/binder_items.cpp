// Pull-reader passes over the binder file.
#include "parser/scrivener/binder_items.hpp"

#include <fmt/format.h>

#include "common/unicode_text.hpp"
#include "parser/xml_pull_reader.hpp"

namespace pelmora::parser::scrivener {
namespace {

using parser::XmlNodeKind;
using parser::XmlPullReader;

// Turns the binder XML into plain records, each in one forward pass of a pull reader. Both passes
// start from open_binder, which fixes the read options and hands over binder_failure_text as the
// wording for failures. collect_flat keeps a stack of open items, so nesting becomes a parent
// identifier on a flat list, while read_author stops at the end of the first author element. They
// differ on failure: collect_flat returns the reader's error, read_author returns nothing.
std::string binder_failure_text(const parser::XmlFailure& failure) {
    switch (failure.kind) {
        case parser::XmlFailureKind::TooLarge:
            return "XML error: the document is too large";
        case parser::XmlFailureKind::CannotOpen:
            return "XML error: the reader could not be created";
        case parser::XmlFailureKind::ParserError:
        case parser::XmlFailureKind::TooManyAttributes:
            return fmt::format("XML error at line {}: {}", failure.line,
                               failure.parser_message.empty() ? "malformed XML" : failure.parser_message);
        case parser::XmlFailureKind::ReadFailed:
            break;
    }
    return "XML error: malformed document";
}

// The binder is read leniently: only a broken well-formedness rule stops it.
// Text comes trimmed, and white space between elements is not reported.
Expected<XmlPullReader> open_binder(std::string_view binder_text) {
    parser::XmlReadOptions options;
    options.stop_at_first_error = false;
    options.trim_text = true;
    options.wording = binder_failure_text;
    return XmlPullReader::open(binder_text, std::move(options));
}

}  // namespace

Expected<std::vector<FlatItem>> collect_flat(std::string_view binder_text, const char* id_attribute) {
    auto reader = open_binder(binder_text);
    if (!reader) return reader.error();
    std::vector<FlatItem> items;
    // Identifiers of the items whose end tag is still to come, innermost last. For A holding B and
    // then C, B's end tag pops B, so C finds A at the back.
    std::vector<std::string> open_item_ids;
    bool in_title = false;
    bool in_synopsis = false;
    for (;;) {
        auto has_node = reader->next();
        // A failure drops the items gathered so far: the caller gets the whole list or an error.
        if (!has_node) return has_node.error();
        if (!*has_node) return items;
        switch (reader->kind()) {
            case XmlNodeKind::StartElement:
                if (reader->name() == "BinderItem") {
                    FlatItem item;
                    item.id = reader->attribute(id_attribute).value_or("");
                    item.item_type = reader->attribute("Type").value_or("");
                    if (!open_item_ids.empty()) item.parent_id = open_item_ids.back();
                    // This must come before the move below, which may empty the item's id. An item
                    // without an identifier still pushes an empty string, so pushes and pops stay
                    // paired.
                    open_item_ids.push_back(item.id);
                    items.push_back(std::move(item));
                } else if (reader->name() == "Title" && !open_item_ids.empty()) {
                    // Titles met while no item is open are left out by the stack test above.
                    in_title = true;
                } else if (reader->name() == "Synopsis" && !open_item_ids.empty()) {
                    in_synopsis = true;
                }
                break;
            case XmlNodeKind::EndElement:
                if (reader->name() == "BinderItem") {
                    if (!open_item_ids.empty()) open_item_ids.pop_back();
                } else if (reader->name() == "Title") {
                    in_title = false;
                } else if (reader->name() == "Synopsis") {
                    in_synopsis = false;
                }
                break;
            case XmlNodeKind::Text:
                // Text goes to the item whose start tag came last, which is
                // the one whose title or synopsis is open.
                if ((in_title || in_synopsis) && !items.empty()) {
                    FlatItem& latest = items.back();
                    if (in_title) {
                        latest.title += reader->text();
                    } else {
                        // The synopsis stays absent until text arrives, so an element without text
                        // looks the same as a missing one.
                        if (!latest.synopsis) latest.synopsis.emplace();
                        *latest.synopsis += reader->text();
                    }
                }
                break;
            // A self-closed element has no end tag that could undo a push or clear a flag, so it
            // changes nothing here.
            case XmlNodeKind::EmptyElement:
            case XmlNodeKind::Other:
                break;
        }
    }
}

std::optional<std::string> read_author(std::string_view binder_text) {
    auto reader = open_binder(binder_text);
    if (!reader) return std::nullopt;
    std::string author;
    bool collecting = false;
    for (;;) {
        auto has_node = reader->next();
        // A failure before the end tag discards even the text already gathered; one after it is
        // not met, as the loop has stopped.
        if (!has_node) return std::nullopt;
        if (!*has_node) break;
        const XmlNodeKind kind = reader->kind();
        if (kind == XmlNodeKind::StartElement && !collecting && reader->name() == "Author") {
            collecting = true;
        } else if (kind == XmlNodeKind::EndElement && collecting && reader->name() == "Author") {
            break;
        } else if (kind == XmlNodeKind::Text && collecting) {
            author += reader->text();
        }
    }
    std::string trimmed = trim_unicode(author);
    // Also covers a document without an author element, where nothing was gathered.
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace pelmora::parser::scrivener
