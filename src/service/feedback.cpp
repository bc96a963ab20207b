/*
 * Checks, writes and sends the writer's feedback in separate steps that the caller joins. The
 * writing and sending steps do not check the text themselves, so check_feedback_body has to come
 * first. The sender posts the JSON it is given unchanged and turns the outcome into success or one
 * of three kinds of failure.
 */
#include "service/feedback.hpp"

#include <nlohmann/json.hpp>

#include "common/error_texts.hpp"
#include "common/json_text.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8_decoding.hpp"
#include "service/service_failures.hpp"

namespace pelmora::service {
namespace {

constexpr const char* kFeedbackEmpty = "feedback body cannot be empty";
constexpr const char* kFeedbackTooLong = "feedback body must be 2000 characters or fewer";
constexpr long kTooManyRequests = 429;

}  // namespace

Expected<void> check_feedback_body(const std::string& body) {
    if (trim_unicode(body).empty()) return make_error(kFeedbackEmpty, ErrorKind::InvalidArgument);
    // Counts code points, not bytes, so "é" is one character though it takes two bytes in UTF-8.
    // The untrimmed text is measured: spaces at the ends count too.
    if (code_point_count(body) > kMaxFeedbackCharacters) return make_error(kFeedbackTooLong, ErrorKind::InvalidArgument);
    return {};
}

const char* operating_system_name() {
#if defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__linux__)
    return "Linux";
#else
    return "unknown";
#endif
}

std::string write_feedback_request(const std::string& body, int64_t manuscript_count) {
    using OrderedJson = nlohmann::ordered_json;
    // An ordered object writes its members in the order they are added below.
    OrderedJson document = OrderedJson::object();
    document["body"] = body;
    document["app_version"] = kFeedbackAppVersion;
    document["os"] = operating_system_name();
    document["manuscript_count"] = manuscript_count;
    return write_json(document);
}

Expected<void> send_feedback(const ServiceEndpoint& endpoint, const std::optional<std::string>& access_token,
                             const std::string& request_json) {
    ServiceRequest request;
    request.method = HttpMethod::Post;
    request.path = "/v1/feedback";
    request.json_body = request_json;
    request.access_token = access_token;

    ServiceClient client(endpoint);
    auto reply = client.send(request);
    if (!reply) return backend_unreachable(reply.error().message);
    // Tested before the general status check, which would otherwise report a 429 as an ordinary
    // backend error.
    if (reply->status == kTooManyRequests) return make_error(texts::kRateLimited, ErrorKind::Network);
    if (!is_success_status(reply->status)) return backend_error(*reply);
    return {};
}

}  // namespace pelmora::service
