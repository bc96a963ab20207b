// Trimming and case mapping on UTF-8, backed by ICU's character properties.
#include "common/unicode_text.hpp"

#include <unicode/ucasemap.h>

#include <memory>

#include "common/code_point_classes.hpp"
#include "common/utf8_decoding.hpp"

namespace pelmora {
namespace {

// Maps into a buffer of guessed size and, if that was too small, once more at the size ICU
// reports. When ICU fails, the text comes back unchanged, so a caller cannot tell a failure from a
// text that needed no mapping.
std::string map_case(std::string_view text, bool to_lower) {
    if (text.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status), ucasemap_close);
    if (U_FAILURE(status)) return std::string(text);
    std::string out(text.size() * 3 + 16, '\0');
    auto run = [&](std::string& buffer) {
        // ICU functions return at once when the status already holds a failure, so without this
        // reset the second run would do nothing.
        status = U_ZERO_ERROR;
        int32_t written = to_lower
            ? ucasemap_utf8ToLower(map.get(), buffer.data(), static_cast<int32_t>(buffer.size()), text.data(),
                                   static_cast<int32_t>(text.size()), &status)
            : ucasemap_utf8ToUpper(map.get(), buffer.data(), static_cast<int32_t>(buffer.size()), text.data(),
                                   static_cast<int32_t>(text.size()), &status);
        return written;
    };
    int32_t written = run(out);
    // On overflow ICU still returns the full length needed, which makes the second buffer fit
    // exactly.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<size_t>(written), '\0');
        written = run(out);
    }
    if (U_FAILURE(status)) return std::string(text);
    // Cuts off the zero bytes left from the oversized guess.
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace

std::string trim_unicode(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        // Stepping a copy leaves `begin` in front of the first character that is not white space.
        std::size_t next = begin;
        if (!is_white_space(next_code_point(text, next))) break;
        begin = next;
    }
    std::size_t end = text.size();
    // The backward scan stops at `begin`, so a text of white space alone yields an empty string.
    while (end > begin) {
        std::size_t previous = end;
        if (!is_white_space(previous_code_point(text, begin, previous))) break;
        end = previous;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string to_lower_unicode(std::string_view text) { return map_case(text, true); }
std::string to_upper_unicode(std::string_view text) { return map_case(text, false); }

bool is_valid_utf8(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        if (next_code_point(text, offset) < 0) return false;
    }
    return true;
}

}  // namespace pelmora
