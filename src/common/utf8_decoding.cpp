// ICU's UTF-8 macros over a window of at most four bytes: no sequence, well
// formed or not, is longer, so the window decides exactly what the whole
// text would, while keeping the macros' 32-bit offsets small.
#include "common/utf8_decoding.hpp"

#include <unicode/utf8.h>

#include <algorithm>

namespace pelmora {
namespace {

constexpr std::size_t kLongestSequence = U8_MAX_LENGTH;

}  // namespace

int32_t next_multibyte_code_point(std::string_view text, std::size_t& offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data()) + offset;
    const auto window = static_cast<int32_t>(std::min(text.size() - offset, kLongestSequence));
    int32_t step = 0;
    UChar32 code_point;
    U8_NEXT(bytes, step, window, code_point);
    offset += static_cast<std::size_t>(step);
    return code_point;
}

int32_t previous_code_point(std::string_view text, std::size_t begin, std::size_t& offset) {
    const std::size_t window_begin = std::max(begin, offset > kLongestSequence ? offset - kLongestSequence : 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data()) + window_begin;
    auto step = static_cast<int32_t>(offset - window_begin);
    UChar32 code_point;
    U8_PREV(bytes, 0, step, code_point);
    offset = window_begin + static_cast<std::size_t>(step);
    return code_point;
}

}  // namespace pelmora
