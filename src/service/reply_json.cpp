#include "service/reply_json.hpp"

#include <fmt/format.h>

#include "service/service_failures.hpp"

namespace pelmora {

Error decoding_failure(const std::string& detail) {
    return make_error("error decoding response body: " + detail, ErrorKind::Network);
}

Expected<Json> decode_json_text(std::string_view text) {
    if (exceeds_nesting_depth(text, kMaxReplyJsonDepth)) {
        return decoding_failure(fmt::format("JSON nested deeper than {} levels", kMaxReplyJsonDepth));
    }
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
    return member == document.end() ? nullptr : &*member;
}

std::string write_compact_json(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string describe_json_value(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return fmt::format("boolean `{}`", value.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return fmt::format("integer `{}`", value.dump());
        case Json::value_t::number_float: return fmt::format("floating point `{}`", value.dump());
        case Json::value_t::string: return fmt::format("string {}", write_compact_json(value));
        case Json::value_t::array: return "sequence";
        case Json::value_t::object: return "map";
        default: return "value";
    }
}

}  // namespace pelmora
