// The Scrivener reader: locate the binder file, read the binder, then the
// character sheets and the scenes from the package's RTF files.
#include "parser/scrivener/scrivener_reader.hpp"

#include <sys/stat.h>

#include <algorithm>

#include <fmt/format.h>

#include "common/error_texts.hpp"
#include "common/lossy_utf8.hpp"
#include "common/unicode_text.hpp"
#include "common/words.hpp"
#include "parser/chapter_numbering.hpp"
#include "parser/manuscript_title.hpp"
#include "parser/rtf/rtf_text.hpp"
#include "parser/scrivener/binder_items.hpp"
#include "parser/scrivener/binder_selection.hpp"
#include "parser/scrivener/character_sheet.hpp"
#include "parser/scrivener/package_folder.hpp"
#include "parser/scrivener/package_layout.hpp"
#include "parser/scrivener/package_limits.hpp"

namespace pelmora::parser::scrivener {
namespace {

using Components = std::vector<std::string>;

bool is_directory(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The part of a name after its last dot; none for a name without a dot or
// whose only dot leads it (".scrivx").
std::string_view extension_of(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

// The text at `components`: nothing when no regular file is there (an id
// refused by the layout gives no components); an error when the file is
// there but passes the limit, cannot be read or is not UTF-8.
Expected<std::optional<std::string>> read_text_file(const PackageFolder& folder,
                                                    const std::optional<Components>& components,
                                                    const SizeLimit& limit) {
    if (!components) return std::optional<std::string>();
    auto bytes = folder.read_regular_file(*components, limit);
    if (!bytes) return bytes.error();
    if (*bytes && !is_valid_utf8(**bytes)) {
        return make_error(fmt::format("{} is not valid UTF-8 text", to_lossy_utf8(folder.path_of(*components))));
    }
    return bytes;
}

// An item's text, counted against the package's budget.
Expected<std::optional<std::string>> read_budgeted_text(const PackageFolder& folder,
                                                        const std::optional<Components>& components,
                                                        PackageTextBudget& budget) {
    auto text = read_text_file(folder, components, budget.text_limit());
    if (text && *text) budget.spend((*text)->size());
    return text;
}

Expected<std::vector<parser::ParsedCharacterSheet>> read_character_sheets(const PackageFolder& folder,
                                                                          const std::vector<BinderItem>& items,
                                                                          PackageLayoutKind layout,
                                                                          PackageTextBudget& budget) {
    std::vector<parser::ParsedCharacterSheet> sheets;
    sheets.reserve(items.size());
    for (const BinderItem& item : items) {
        parser::ParsedCharacterSheet sheet;
        sheet.name = item.title;
        auto rtf_text = read_budgeted_text(folder, content_path(item.id, layout), budget);
        if (!rtf_text) return rtf_text.error();
        if (*rtf_text) {
            const std::string plain = rtf::strip(**rtf_text);
            sheet.role = find_role(plain);
            sheet.aliases = find_aliases(plain);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// The newer layout keeps a synopsis beside the text; the binder's copy is
// then ignored. An unreadable synopsis is no failure, but one past the size
// limits is: it is no synopsis a writer wrote.
Expected<std::optional<std::string>> scene_synopsis(const PackageFolder& folder, const BinderItem& item,
                                                    PackageLayoutKind layout, PackageTextBudget& budget) {
    const std::optional<std::string> none;
    if (layout == PackageLayoutKind::Older) return item.synopsis;
    auto synopsis = read_budgeted_text(folder, synopsis_path(item.id, layout), budget);
    if (!synopsis && synopsis.error().kind == ErrorKind::TooLarge) return synopsis.error();
    if (!synopsis || !*synopsis) return none;
    std::string trimmed = trim_unicode(**synopsis);
    if (trimmed.empty()) return none;
    return std::optional<std::string>(std::move(trimmed));
}

// One scene per draft item whose text exists and is not empty. A skipped
// item still used up its scene number, so numbers may leave gaps while
// positions stay consecutive.
Expected<std::vector<parser::ParsedScene>> read_scenes(const PackageFolder& folder,
                                                       const std::vector<BinderItem>& items,
                                                       PackageLayoutKind layout, PackageTextBudget& budget) {
    std::vector<parser::ParsedScene> scenes;
    for (const BinderItem& item : items) {
        auto rtf_text = read_budgeted_text(folder, content_path(item.id, layout), budget);
        if (!rtf_text) return rtf_text.error();
        if (!*rtf_text) continue;
        std::string content = rtf::strip(**rtf_text);
        if (trim_unicode(content).empty()) continue;
        auto synopsis = scene_synopsis(folder, item, layout, budget);
        if (!synopsis) return synopsis.error();

        parser::ParsedScene scene;
        scene.word_count = count_manuscript_words(content);
        scene.content = std::move(content);
        if (!item.title.empty()) scene.title = item.title;
        scene.synopsis = std::move(*synopsis);
        scene.chapter_number = item.chapter_number;
        scene.scene_number = item.scene_number;
        scene.position = scenes.size();
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

// Every folder of the draft counts in the binder's numbers, also one holding
// only folders ("Part One" around "Chapter 1") or only empty texts; a folder
// that gave no scene opens no chapter, so the chapters that have scenes are
// numbered again in binder order, from 1.
void number_chapters_that_have_scenes(std::vector<parser::ParsedScene>& scenes) {
    std::optional<uint32_t> folder_number;
    std::optional<uint32_t> chapter;
    for (parser::ParsedScene& scene : scenes) {
        if (!scene.chapter_number) continue;
        if (scene.chapter_number != folder_number) {
            folder_number = scene.chapter_number;
            chapter = parser::next_chapter_number(chapter, std::nullopt);
        }
        scene.chapter_number = chapter;
    }
}

std::string join_contents(const std::vector<parser::ParsedScene>& scenes) {
    std::string full_text;
    for (const parser::ParsedScene& scene : scenes) {
        if (&scene != &scenes.front()) full_text += '\n';
        full_text += scene.content;
    }
    return full_text;
}

}  // namespace

Expected<parser::ParsedManuscript> parse(const std::string& path, const PackageLimits& limits) {
    if (!is_directory(path)) {
        return make_error(fmt::format(fmt::runtime(texts::kScrivenerNotADirectory), to_lossy_utf8(path)));
    }
    auto folder = PackageFolder::open(path);
    if (!folder) return folder.error();
    auto entries = folder->list_entries();
    if (!entries) return entries.error();
    const auto binder_name = std::find_if(entries->begin(), entries->end(),
                                          [](const std::string& name) { return extension_of(name) == "scrivx"; });
    if (binder_name == entries->end()) {
        return make_error(fmt::format(fmt::runtime(texts::kNoScrivxFile), to_lossy_utf8(path)));
    }

    PackageTextBudget budget(limits);
    const Components binder_path{*binder_name};
    auto binder_text = read_text_file(*folder, binder_path, budget.binder_limit());
    if (!binder_text) return binder_text.error();
    if (!*binder_text) {
        return make_error(fmt::format("{} is not a regular file", to_lossy_utf8(folder->path_of(binder_path))));
    }
    const std::string& binder = **binder_text;

    const PackageLayoutKind layout =
        folder->is_directory({"Files", "Data"}) ? PackageLayoutKind::Newer : PackageLayoutKind::Older;

    parser::ParsedManuscript manuscript;
    manuscript.title = parser::title_from_path(path);
    manuscript.file_format = "scriv";
    manuscript.author = read_author(binder);

    // One flat list serves both selections; the binder is not parsed again.
    auto items = collect_flat(binder, id_attribute(layout));
    if (!items) return items.error();
    const std::vector<BinderItem> draft_items = select_draft_items(*items);
    const std::vector<BinderItem> character_items = select_character_items(*items);

    auto sheets = read_character_sheets(*folder, character_items, layout, budget);
    if (!sheets) return sheets.error();
    manuscript.character_sheets = std::move(*sheets);

    auto scenes = read_scenes(*folder, draft_items, layout, budget);
    if (!scenes) return scenes.error();
    manuscript.scenes = std::move(*scenes);
    number_chapters_that_have_scenes(manuscript.scenes);
    manuscript.full_text = join_contents(manuscript.scenes);
    return manuscript;
}

}  // namespace pelmora::parser::scrivener
