#include "common/lowered_text.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/edits.h>

#include <algorithm>

namespace pelmora {
namespace {

// The original offset of the lowered byte at `offset`: the start of its
// character when that character changed length, else the same byte shifted.
// `past_end` asks instead for the end of the character holding the byte
// before `offset`.
size_t source_offset(const LoweredText& lowered, size_t offset, bool past_end) {
    const size_t byte = past_end ? offset - 1 : offset;
    const auto& stretches = lowered.stretches;
    // The last stretch that starts at or before the byte.
    auto after = std::upper_bound(stretches.begin(), stretches.end(), byte,
                                  [](size_t value, const LoweredText::Stretch& s) { return value < s.lowered_begin; });
    if (after == stretches.begin()) return offset;
    const LoweredText::Stretch& stretch = *std::prev(after);
    if (byte < stretch.lowered_end) return past_end ? stretch.source_end : stretch.source_begin;
    return stretch.source_end + (offset - stretch.lowered_end);
}

}  // namespace

LoweredText lower_with_offsets(std::string_view original) {
    LoweredText lowered;
    UErrorCode status = U_ZERO_ERROR;
    icu::Edits edits;
    icu::StringByteSink<std::string> sink(&lowered.text, static_cast<int32_t>(original.size()));
    icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(original.data(), static_cast<int32_t>(original.size())), sink,
                              &edits, status);
    if (U_FAILURE(status)) {
        // Ill-formed input: the text as it is.
        lowered.text.assign(original);
        return lowered;
    }
    auto span = edits.getFineChangesIterator();
    while (span.next(status)) {
        if (span.oldLength() == span.newLength()) continue;
        const auto source_start = static_cast<size_t>(span.sourceIndex());
        const auto destination_start = static_cast<size_t>(span.destinationIndex());
        lowered.stretches.push_back({destination_start, destination_start + static_cast<size_t>(span.newLength()),
                                     source_start, source_start + static_cast<size_t>(span.oldLength())});
    }
    return lowered;
}

std::pair<size_t, size_t> map_to_source(const LoweredText& lowered, size_t begin, size_t end) {
    const size_t source_begin = source_offset(lowered, begin, false);
    const size_t source_end = end == 0 ? source_begin : source_offset(lowered, end, true);
    return {source_begin, source_end};
}

}  // namespace pelmora
