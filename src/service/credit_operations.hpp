// The writer's credits on the service: the balance, and the start of a
// purchase, whose payment page the interface opens in the browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "service/service_endpoint.hpp"

namespace pelmora::service {

// GET /v1/users/me (10 s), with ?email=… only when an email is given. A
// negative balance is returned as it is.
Expected<int64_t> fetch_credit_balance(const ServiceEndpoint& endpoint, const std::optional<std::string>& access_token,
                                       const std::optional<std::string>& email);

// POST /v1/credits/checkout (15 s) with {"package_id":…}; the payment page's
// URL, accepted only when it is https.
Expected<std::string> start_credit_checkout(const ServiceEndpoint& endpoint,
                                            const std::optional<std::string>& access_token,
                                            const std::string& package_id);

// True for an absolute https URL with a host: the only kind of address the
// app will hand to the system browser as a payment page.
bool is_https_url(const std::string& url);

}  // namespace pelmora::service
