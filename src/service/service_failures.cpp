/*
 * Turns what a service request came to into either a usable reply or one of two uniform error
 * texts. A failed send is told by the client's description, a status outside 200 to 299 by its
 * number and body.
 */
#include "service/service_failures.hpp"

#include <fmt/format.h>

#include "common/error_texts.hpp"
#include "common/lossy_utf8.hpp"

namespace pelmora::service {

Error backend_unreachable(const std::string& description) {
    return make_error(fmt::format(fmt::runtime(texts::kBackendUnreachable), description), ErrorKind::Network);
}

std::string refusal_body_text(const ServiceReply& reply) {
    if (reply.body_failure) return std::string();
    return to_lossy_utf8(reply.body);
}

Error backend_error(const ServiceReply& reply) {
    return make_error(fmt::format(fmt::runtime(texts::kBackendError), reply.status, refusal_body_text(reply)),
                      ErrorKind::Network);
}

bool is_success_status(long status) { return status >= 200 && status <= 299; }

Expected<ServiceReply> send_for_success(ServiceClient& client, const ServiceRequest& request) {
    auto reply = client.send(request);
    // The kind becomes Network here, even where the client reported NotSent.
    if (!reply) return backend_unreachable(reply.error().message);
    if (!is_success_status(reply->status)) return backend_error(*reply);
    // A 2xx reply cut short also arrives here, with `body_failure` set.
    return reply;
}

}  // namespace pelmora::service
