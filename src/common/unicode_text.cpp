// Trimming and case mapping on UTF-8, backed by ICU's character properties.
#include "common/unicode_text.hpp"

#include <unicode/uchar.h>
#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

#include <memory>

namespace pelmora {
namespace {

// Decodes the code point starting at `offset`; returns a negative value for
// an ill-formed sequence.
UChar32 code_point_at(std::string_view text, int32_t& offset) {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), offset, static_cast<int32_t>(text.size()), c);
    return c;
}

std::string map_case(std::string_view text, bool to_lower) {
    if (text.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status), ucasemap_close);
    if (U_FAILURE(status)) return std::string(text);
    std::string out(text.size() * 3 + 16, '\0');
    auto run = [&](std::string& buffer) {
        status = U_ZERO_ERROR;
        int32_t written = to_lower
            ? ucasemap_utf8ToLower(map.get(), buffer.data(), static_cast<int32_t>(buffer.size()), text.data(),
                                   static_cast<int32_t>(text.size()), &status)
            : ucasemap_utf8ToUpper(map.get(), buffer.data(), static_cast<int32_t>(buffer.size()), text.data(),
                                   static_cast<int32_t>(text.size()), &status);
        return written;
    };
    int32_t written = run(out);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<size_t>(written), '\0');
        written = run(out);
    }
    if (U_FAILURE(status)) return std::string(text);
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace

std::string trim_unicode(std::string_view text) {
    int32_t begin = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (begin < length) {
        int32_t next = begin;
        UChar32 c = code_point_at(text, next);
        if (c < 0 || !u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), begin, previous, c);
        if (c < 0 || !u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

std::string to_lower_unicode(std::string_view text) { return map_case(text, true); }
std::string to_upper_unicode(std::string_view text) { return map_case(text, false); }

bool is_valid_utf8(std::string_view text) {
    int32_t offset = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (offset < length) {
        if (code_point_at(text, offset) < 0) return false;
    }
    return true;
}

}  // namespace pelmora
