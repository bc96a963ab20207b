// One HTTP client of the analysis service: forms each request the same way
// (base URL + path, time limit, compact JSON body, bearer token) and hands
// back the raw reply. Judging the status is the caller's business.
//
// A client is made for one command call and never shared between calls; the
// analysis run keeps one for its submission, polls and recovery. Each send is
// exactly one request on the wire, on a connection of its own.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "service/service_endpoint.hpp"

namespace pelmora::service {

enum class HttpMethod { Get, Post };

struct ServiceRequest {
    HttpMethod method = HttpMethod::Get;
    std::string path;                                     // "/v1/…", with its query when it has one
    std::optional<std::string> json_body;                 // sent as application/json
    std::optional<std::chrono::milliseconds> time_limit;  // absent: the endpoint's stall limits apply
    std::optional<std::string> access_token;              // absent: no Authorization header
    // Sent as the Idempotency-Key header, so that a service that honours it
    // answers a repeat of the request with the first one's outcome.
    std::optional<std::string> idempotency_key;
};

struct ServiceReply {
    long status = 0;
    std::string body;
    // Set when the status arrived but the body could not be read to its end
    // (connection cut, time limit, size cap); `body` then holds what came.
    std::optional<std::string> body_failure;
};

class ServiceClient {
public:
    explicit ServiceClient(ServiceEndpoint endpoint);
    ~ServiceClient();
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    // Sends one request and waits for its reply. Fails with the client's own
    // one-line description (no prefix) when no reply status arrived or the
    // request could not be formed, such as an access token that is not a
    // valid header value; of kind NotSent when the request surely never
    // reached the service, Network otherwise.
    Expected<ServiceReply> send(const ServiceRequest& request);

private:
    struct Handle;
    ServiceEndpoint endpoint_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace pelmora::service
