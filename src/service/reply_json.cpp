/*
 * Turns a service reply into a JSON value, or into an error that starts with one fixed text.
 * send_for_json sends the request and passes the reply to decode_reply_json, which refuses a
 * failed body and hands the rest to decode_json_text. There nesting is checked first, then
 * unpaired surrogate escapes are mended, because the parser rejects them, and only then is the
 * text parsed.
 */
#include "service/reply_json.hpp"

#include <fmt/format.h>

#include "common/percent_encoding.hpp"
#include "service/service_failures.hpp"

namespace pelmora::service {

Error decoding_failure(const std::string& detail) {
    return make_error("error decoding response body: " + detail, ErrorKind::Network);
}

namespace {

// The value of the four hex digits at `at`, or -1.
int hex_quad(std::string_view text, size_t at) {
    if (at + 4 > text.size()) return -1;
    int value = 0;
    for (size_t index = at; index < at + 4; ++index) {
        const int digit = hex_digit_value(text[index]);
        if (digit < 0) return -1;
        // Moves the digits read so far up one place: "00e9" runs through 0, 0 and 14 and ends at
        // 14 * 16 + 9 = 233.
        value = value * 16 + digit;
    }
    return value;
}

bool is_high_surrogate(int code) { return code >= 0xD800 && code <= 0xDBFF; }
bool is_low_surrogate(int code) { return code >= 0xDC00 && code <= 0xDFFF; }

// The code of a "\uXXXX" escape at `at`, or -1.
int unicode_escape_at(std::string_view text, size_t at) {
    // Gives -1 past the end of the text too, so a caller may look one escape ahead without
    // checking the length.
    if (at + 1 >= text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    return hex_quad(text, at + 2);
}

}  // namespace

std::optional<std::string> replace_lone_surrogate_escapes(std::string_view text) {
    constexpr size_t kEscapeLength = 6;  // \uXXXX
    std::optional<std::string> replaced;
    size_t copied = 0;  // text before this is in `replaced` already
    bool in_string = false;
    for (size_t at = 0; at < text.size(); ++at) {
        char byte = text[at];
        if (!in_string) {
            in_string = byte == '"';
            continue;
        }
        if (byte == '"') {
            in_string = false;
            continue;
        }
        if (byte != '\\') continue;
        int code = unicode_escape_at(text, at);
        if (code < 0) {
            ++at;  // another escape: its second character is never a quote that ends the string
            continue;
        }
        if (is_high_surrogate(code) && is_low_surrogate(unicode_escape_at(text, at + kEscapeLength))) {
            at += 2 * kEscapeLength - 1;
            continue;
        }
        if (is_high_surrogate(code) || is_low_surrogate(code)) {
            if (!replaced) replaced.emplace();
            replaced->append(text.substr(copied, at - copied));
            replaced->append("\\uFFFD");
            copied = at + kEscapeLength;
        }
        at += kEscapeLength - 1;
    }
    if (replaced) replaced->append(text.substr(copied));
    return replaced;
}

Expected<Json> decode_json_text(std::string_view text) {
    if (exceeds_nesting_depth(text, kMaxReplyJsonDepth)) {
        return decoding_failure(fmt::format("JSON nested deeper than {} levels", kMaxReplyJsonDepth));
    }
    std::optional<std::string> mended = replace_lone_surrogate_escapes(text);
    // The view now points into mended, which must outlive the parse.
    if (mended) text = *mended;
    try {
        return Json::parse(text);
    } catch (const Json::exception& failure) {
        // Drop the library's "[json.exception.parse_error.101] " tag.
        std::string message = failure.what();
        if (auto tag_end = message.find("] "); !message.empty() && message[0] == '[' && tag_end != std::string::npos) {
            message.erase(0, tag_end + 2);
        }
        return decoding_failure(message);
    }
}

Expected<Json> decode_reply_json(const ServiceReply& reply) {
    if (reply.body_failure) return decoding_failure(*reply.body_failure);
    return decode_json_text(reply.body);
}

Expected<Json> send_for_json(ServiceClient& client, const ServiceRequest& request) {
    auto reply = send_for_success(client, request);
    if (!reply) return reply.error();
    return decode_reply_json(*reply);
}

const Json* find_member(const Json& document, const char* key) {
    if (!document.is_object()) return nullptr;
    auto member = document.find(key);
    // The pointer leads into document and is good only while that lives unchanged. A member whose
    // value is JSON null still gives a pointer, not nullptr.
    return member == document.end() ? nullptr : &*member;
}

}  // namespace pelmora::service
