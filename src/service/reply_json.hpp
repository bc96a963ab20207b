// Reading service replies as JSON: private to the service client (the only
// place, with the payload writers, that sees the JSON library's types).
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"
#include "common/json_nesting.hpp"
#include "common/json_text.hpp"
#include "service/service_client.hpp"

namespace pelmora::service {

using Json = nlohmann::json;  // objects keep their keys in byte order

// Deeper replies are refused before parsing: the JSON library writes values
// back recursively, and a hostile reply must not exhaust the stack.
inline constexpr size_t kMaxReplyJsonDepth = kMaxJsonNestingDepth;

// The whole body as one JSON value. Fails with the client's decoding
// description: "error decoding response body: …". An escaped surrogate
// without its other half (half an emoji, as writers that cut text by UTF-16
// units produce) reads as U+FFFD; the rest of the text is kept.
Expected<Json> decode_reply_json(const ServiceReply& reply);
Expected<Json> decode_json_text(std::string_view text);

// Sends `request`, keeps only a 2xx reply (send_for_success) and decodes its
// body (decode_reply_json); the first failure's text otherwise.
Expected<Json> send_for_json(ServiceClient& client, const ServiceRequest& request);

// The member `key` of `document`; null when the document is not an object
// or has no such member.
const Json* find_member(const Json& document, const char* key);

Error decoding_failure(const std::string& detail);

// `text` with every "\uD800"…"\uDFFF" escape that is not half of a pair
// written as "\uFFFD"; none when there is none.
std::optional<std::string> replace_lone_surrogate_escapes(std::string_view text);

}  // namespace pelmora::service
