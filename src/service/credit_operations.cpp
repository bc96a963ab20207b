/*
 * Asks the service for the writer's credit balance and starts a purchase. Both calls go the same
 * way: fill a ServiceRequest, send it through a client made for that call, pass a failed send's
 * error on as it is, then check the one member they need before returning it. Nothing is kept
 * between calls, and neither needs the other to have run.
 */
#include "service/credit_operations.hpp"

#include <limits>

#include "common/json_text.hpp"
#include "common/percent_encoding.hpp"
#include "common/unicode_text.hpp"
#include "service/reply_json.hpp"

namespace pelmora::service {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMissingCreditBalance = "missing credit_balance in response";
constexpr const char* kMissingApprovalUrl = "missing approval_url in response";
constexpr const char* kApprovalUrlNotHttps = "checkout page address is not https";

// A JSON integer that fits a signed 64-bit value; fractions (5.0 included)
// and exponents do not count.
std::optional<int64_t> signed_64_bit_integer(const Json& value) {
    // The JSON library counts unsigned numbers as integers too, so the two are told apart first:
    // 9223372036854775808, read straight as int64_t, would come out negative. Here it reaches the
    // limit check below, fails it and gives nullopt.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(number);
    }
    return std::nullopt;
}

}  // namespace

Expected<int64_t> fetch_credit_balance(const ServiceEndpoint& endpoint, const std::optional<std::string>& access_token,
                                       const std::optional<std::string>& email) {
    ServiceRequest request;
    request.method = HttpMethod::Get;
    request.path = "/v1/users/me";
    // Encoded, since a raw '&' or '+' in the email would change how the query is read.
    if (email) request.path += "?email=" + form_urlencode(*email);
    request.time_limit = 10s;
    request.access_token = access_token;

    ServiceClient client(endpoint);
    auto document = send_for_json(client, request);
    if (!document) return document.error();
    const Json* member = find_member(*document, "credit_balance");
    if (member == nullptr) return make_error(kMissingCreditBalance);
    auto balance = signed_64_bit_integer(*member);
    // A balance of the wrong form, such as "12" in quotes or null, ends in the same error as an
    // absent one, never in a balance of 0.
    if (!balance) return make_error(kMissingCreditBalance);
    return *balance;
}

bool is_https_url(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    if (to_lower_unicode(url.substr(0, kScheme.size())) != kScheme) return false;
    char first_of_host = url[kScheme.size()];
    return first_of_host != '/' && first_of_host != '?' && first_of_host != '#';
}

Expected<std::string> start_credit_checkout(const ServiceEndpoint& endpoint,
                                            const std::optional<std::string>& access_token,
                                            const std::string& package_id) {
    nlohmann::ordered_json body = {{"package_id", package_id}};
    ServiceRequest request;
    request.method = HttpMethod::Post;
    request.path = "/v1/credits/checkout";
    request.json_body = write_json(body);
    request.time_limit = 15s;
    request.access_token = access_token;

    ServiceClient client(endpoint);
    auto document = send_for_json(client, request);
    if (!document) return document.error();
    const Json* member = find_member(*document, "approval_url");
    // The type is tested before the read because get<std::string>() throws on any other JSON type.
    if (member == nullptr || !member->is_string()) return make_error(kMissingApprovalUrl);
    auto url = member->get<std::string>();
    // The interface opens this address in the browser: nothing but a payment
    // page over https may come back from here.
    if (!is_https_url(url)) return make_error(kApprovalUrlNotHttps);
    return url;
}

}  // namespace pelmora::service
