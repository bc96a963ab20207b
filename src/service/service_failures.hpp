// The uniform failure texts of the service operations, which the interface
// tells apart by their prefixes ("backend unreachable:", "backend error 401").
#pragma once

#include <string>

#include "common/expected.hpp"
#include "service/service_client.hpp"

namespace pelmora::service {

// "backend unreachable: {}" with the client's description.
Error backend_unreachable(const std::string& description);

// "backend error {}: {}": the bare status and the whole body as received
// (invalid UTF-8 replaced); the empty text when the body was cut short.
Error backend_error(const ServiceReply& reply);

// The body of a refusal as text, as backend_error and the polls read it.
std::string refusal_body_text(const ServiceReply& reply);

bool is_success_status(long status);

// Sends `request` and keeps only a 2xx reply; every other outcome becomes
// the conventional failure text.
Expected<ServiceReply> send_for_success(ServiceClient& client, const ServiceRequest& request);

}  // namespace pelmora::service
