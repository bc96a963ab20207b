// Label search over the lines of a sheet. A label matches anywhere in a line,
// case-insensitively; its value is the rest of the line as the writer wrote it.
#include "parser/scrivener/character_sheet.hpp"

#include <unicode/utf8.h>

#include <algorithm>
#include <span>
#include <vector>

#include "common/unicode_text.hpp"

namespace pelmora::parser::scrivener {
namespace {

// Finds labelled values in sheet text by searching a lower-cased copy of each line and cutting the
// value from the line as written. find_role and find_aliases share find_labelled_value and differ
// in their label table; the role also gets its first character upper-cased. LoweredLine links the
// two forms of a line, since an offset in one may not fit the other. The labels must be
// lower-case, as they are compared with lower-cased text.
constexpr std::string_view kRoleLabels[] = {
    "archetype:", "role:", "rôle:", "tipo:", "ruolo:", "rolle:", "тип:", "役割:", "역할:", "类型:",
};

constexpr std::string_view kAliasLabels[] = {
    "aliases:", "alias:",      "also known as:", "aka:",    "también conocido como:", "aussi connu comme:",
    "aliase:",  "псевдоним:", "별명:",            "别名:", "別名:",
};

// A line lower-cased character by character, remembering where each lower-cased
// character ends in the line as written: lower-casing may change byte lengths.
struct LoweredLine {
    std::string text;
    // Pairs of lowered end and original end. Both grow along the line, which the binary search in
    // original_end needs.
    std::vector<std::pair<size_t, size_t>> lowered_to_original_end;

    explicit LoweredLine(std::string_view line) {
        const auto* data = reinterpret_cast<const uint8_t*>(line.data());
        const auto length = static_cast<int32_t>(line.size());
        for (int32_t offset = 0; offset < length;) {
            const int32_t start = offset;
            UChar32 code_point;
            U8_NEXT(data, offset, length, code_point);
            const std::string_view original = line.substr(static_cast<size_t>(start), static_cast<size_t>(offset - start));
            // Ill-formed bytes are copied unchanged, so the offsets after them still match up.
            text += code_point < 0 ? std::string(original) : to_lower_unicode(original);
            lowered_to_original_end.emplace_back(text.size(), static_cast<size_t>(offset));
        }
    }

    // The offset in the line as written that matches `lowered_end`, when a
    // lower-cased character ends there.
    std::optional<size_t> original_end(size_t lowered_end) const {
        const auto found = std::lower_bound(lowered_to_original_end.begin(), lowered_to_original_end.end(),
                                            std::make_pair(lowered_end, size_t{0}));
        // No exact match means the offset falls inside a lower-cased character, which has no
        // counterpart in the line as written.
        if (found == lowered_to_original_end.end() || found->first != lowered_end) return std::nullopt;
        return found->second;
    }
};

// Lines are the outer loop, so an earlier line wins over an earlier label. A label with nothing
// after it does not end the search: "Role:" followed by the line "Archetype: mentor" gives
// "mentor".
std::optional<std::string> find_labelled_value(std::string_view sheet_text, std::span<const std::string_view> labels) {
    size_t line_start = 0;
    // The start may equal the size, which gives one last empty line; the step past line_end then
    // ends the loop.
    while (line_start <= sheet_text.size()) {
        size_t line_end = sheet_text.find('\n', line_start);
        if (line_end == std::string_view::npos) line_end = sheet_text.size();
        std::string_view line = sheet_text.substr(line_start, line_end - line_start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const LoweredLine lowered(line);
        for (std::string_view label : labels) {
            const size_t found = lowered.text.find(label);
            if (found == std::string::npos) continue;
            const auto value_start = lowered.original_end(found + label.size());
            if (!value_start) continue;
            std::string value = trim_unicode(line.substr(*value_start));
            if (!value.empty()) return value;
        }
        line_start = line_end + 1;
    }
    return std::nullopt;
}

// Works on the first character, not the first byte: "élève" is split after two bytes. The text
// must not be empty, and find_role passes only non-empty values.
std::string upper_case_first_character(const std::string& text) {
    int32_t first_end = 0;
    UChar32 code_point;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), first_end, static_cast<int32_t>(text.size()), code_point);
    if (code_point < 0) return text;
    const auto split = static_cast<size_t>(first_end);
    return to_upper_unicode(std::string_view(text).substr(0, split)) + text.substr(split);
}

}  // namespace

std::optional<std::string> find_role(std::string_view sheet_text) {
    auto role = find_labelled_value(sheet_text, kRoleLabels);
    if (!role) return std::nullopt;
    return upper_case_first_character(*role);
}

std::optional<std::string> find_aliases(std::string_view sheet_text) { return find_labelled_value(sheet_text, kAliasLabels); }

}  // namespace pelmora::parser::scrivener
