// Pull-reader passes over the binder file.
#include "parser/scrivener/binder_items.hpp"

#include "common/unicode_text.hpp"
#include "parser/scrivener/xml_pull_reader.hpp"

namespace pelmora::scrivener {

Expected<std::vector<FlatItem>> collect_flat(std::string_view binder_text, const char* id_attribute) {
    XmlPullReader reader(binder_text);
    std::vector<FlatItem> items;
    std::vector<std::string> open_item_ids;
    bool in_title = false;
    bool in_synopsis = false;
    for (;;) {
        auto event = reader.next();
        if (!event) return event.error();
        switch (*event) {
            case XmlEventKind::EndOfDocument:
                return items;
            case XmlEventKind::StartTag:
                if (reader.name() == "BinderItem") {
                    FlatItem item;
                    item.id = reader.attribute(id_attribute).value_or("");
                    item.item_type = reader.attribute("Type").value_or("");
                    if (!open_item_ids.empty()) item.parent_id = open_item_ids.back();
                    open_item_ids.push_back(item.id);
                    items.push_back(std::move(item));
                } else if (reader.name() == "Title" && !open_item_ids.empty()) {
                    in_title = true;
                } else if (reader.name() == "Synopsis" && !open_item_ids.empty()) {
                    in_synopsis = true;
                }
                break;
            case XmlEventKind::EndTag:
                if (reader.name() == "BinderItem") {
                    if (!open_item_ids.empty()) open_item_ids.pop_back();
                } else if (reader.name() == "Title") {
                    in_title = false;
                } else if (reader.name() == "Synopsis") {
                    in_synopsis = false;
                }
                break;
            case XmlEventKind::Text:
                // Text goes to the item whose start tag came last, which is
                // the one whose title or synopsis is open.
                if ((in_title || in_synopsis) && !items.empty()) {
                    FlatItem& latest = items.back();
                    if (in_title) {
                        latest.title += reader.text();
                    } else {
                        if (!latest.synopsis) latest.synopsis.emplace();
                        *latest.synopsis += reader.text();
                    }
                }
                break;
            case XmlEventKind::EmptyElementTag:
                break;
        }
    }
}

std::optional<std::string> read_author(std::string_view binder_text) {
    XmlPullReader reader(binder_text);
    std::string author;
    bool collecting = false;
    for (;;) {
        auto event = reader.next();
        if (!event) return std::nullopt;
        if (*event == XmlEventKind::EndOfDocument) break;
        if (*event == XmlEventKind::StartTag && !collecting && reader.name() == "Author") {
            collecting = true;
        } else if (*event == XmlEventKind::EndTag && collecting && reader.name() == "Author") {
            break;
        } else if (*event == XmlEventKind::Text && collecting) {
            author += reader.text();
        }
    }
    std::string trimmed = trim_unicode(author);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace pelmora::scrivener
