#include "common/lowered_text.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/edits.h>

namespace pelmora {

LoweredText lower_with_offsets(std::string_view original) {
    LoweredText lowered;
    UErrorCode status = U_ZERO_ERROR;
    icu::Edits edits;
    icu::StringByteSink<std::string> sink(&lowered.text, static_cast<int32_t>(original.size()));
    icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(original.data(), static_cast<int32_t>(original.size())), sink,
                              &edits, status);
    if (U_FAILURE(status)) {
        // Ill-formed input: fall back to the text as it is, byte for byte.
        lowered.text.assign(original);
        lowered.source_begin.resize(original.size() + 1);
        lowered.source_end.resize(original.size() + 1);
        for (size_t index = 0; index <= original.size(); ++index) {
            lowered.source_begin[index] = index;
            lowered.source_end[index] = index + (index < original.size() ? 1 : 0);
        }
        return lowered;
    }
    lowered.source_begin.assign(lowered.text.size() + 1, original.size());
    lowered.source_end.assign(lowered.text.size() + 1, original.size());
    auto span = edits.getFineIterator();
    while (span.next(status)) {
        const auto source_start = static_cast<size_t>(span.sourceIndex());
        const auto source_length = static_cast<size_t>(span.oldLength());
        const auto destination_start = static_cast<size_t>(span.destinationIndex());
        const auto destination_length = static_cast<size_t>(span.newLength());
        for (size_t offset = 0; offset < destination_length; ++offset) {
            if (span.hasChange()) {
                lowered.source_begin[destination_start + offset] = source_start;
                lowered.source_end[destination_start + offset] = source_start + source_length;
            } else {
                lowered.source_begin[destination_start + offset] = source_start + offset;
                lowered.source_end[destination_start + offset] = source_start + offset + 1;
            }
        }
    }
    return lowered;
}

}  // namespace pelmora
