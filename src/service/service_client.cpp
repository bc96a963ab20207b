#include "service/service_client.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace pelmora::service {
namespace {

void ensure_curl_initialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only visible ASCII and the space may appear in the header value: a CR or LF
// would let the token add headers of its own, and other control bytes are
// refused by well-behaved servers anyway.
bool is_valid_header_value(const std::string& value) {
    return std::all_of(value.begin(), value.end(), [](char byte) {
        auto code = static_cast<unsigned char>(byte);
        return code >= 0x20 && code < 0x7F;
    });
}

// Failures before a connection was open: nothing of the request left.
bool is_before_sending(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
            return true;
        default:
            return false;
    }
}

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

struct BodySink {
    std::string body;
    size_t max_bytes = 0;
    bool over_cap = false;
};

size_t collect_body(char* bytes, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    size_t length = size * count;
    if (sink->body.size() + length > sink->max_bytes) {
        sink->over_cap = true;
        return 0;  // makes libcurl stop the transfer
    }
    sink->body.append(bytes, length);
    return length;
}

}  // namespace

struct ServiceClient::Handle {
    CURL* curl = nullptr;
    ~Handle() {
        if (curl) curl_easy_cleanup(curl);
    }
};

ServiceClient::ServiceClient(ServiceEndpoint endpoint) : endpoint_(std::move(endpoint)), handle_(new Handle) {
    ensure_curl_initialised();
    handle_->curl = curl_easy_init();
}

ServiceClient::~ServiceClient() = default;

Expected<ServiceReply> ServiceClient::send(const ServiceRequest& request) {
    CURL* curl = handle_->curl;
    if (!curl) return make_error("could not create an HTTP client", ErrorKind::NotSent);
    if (request.access_token && !is_valid_header_value(*request.access_token)) {
        return make_error("access token is not a valid header value", ErrorKind::NotSent);
    }
    if (request.idempotency_key &&
        (!is_valid_header_value(*request.idempotency_key) || request.idempotency_key->find('"') != std::string::npos)) {
        return make_error("idempotency key is not a valid header value", ErrorKind::NotSent);
    }

    // Reset clears the previous request's options.
    curl_easy_reset(curl);
    char error_text[CURL_ERROR_SIZE] = {0};
    std::string url = endpoint_.base_url + request.path;
    HeaderList headers;
    BodySink sink;
    sink.max_bytes = endpoint_.max_reply_bytes;

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl resends a request, silently, when a connection it reused closes
    // before any reply. A poll would then go out twice and the recovery, which
    // must be sent once, too; so no connection outlives its request, and a
    // dropped reply is a failed send that the caller sees and counts.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect would carry the bearer token to whatever host it names.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (request.time_limit) {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.time_limit->count()));
    } else {
        const auto& stall = endpoint_.stall_limits;
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(stall.connect_timeout.count()));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stall.low_speed_window.count()));
    }
    if (request.method == HttpMethod::Post) {
        // libcurl reads the body during perform, from the request's own copy.
        static const std::string kNoBody;
        const std::string& body = request.json_body ? *request.json_body : kNoBody;
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        if (request.json_body) headers.add("Content-Type: application/json");
        // libcurl would otherwise add "Expect: 100-continue" to large bodies
        // and wait for the go-ahead.
        headers.add("Expect:");
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    if (request.access_token) headers.add("Authorization: Bearer " + *request.access_token);
    // A quoted string, as the header's draft standard writes it.
    if (request.idempotency_key) headers.add("Idempotency-Key: \"" + *request.idempotency_key + "\"");
    if (headers.list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The header list and the error buffer die with this call.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

    std::string description = error_text[0] ? std::string(error_text) : std::string(curl_easy_strerror(code));
    if (sink.over_cap) description = fmt::format("reply body larger than {} bytes", endpoint_.max_reply_bytes);
    if (code != CURLE_OK && status == 0) {
        return make_error(std::move(description), is_before_sending(code) ? ErrorKind::NotSent : ErrorKind::Network);
    }

    ServiceReply reply;
    reply.status = status;
    reply.body = std::move(sink.body);
    if (code != CURLE_OK) reply.body_failure = std::move(description);
    return reply;
}

}  // namespace pelmora::service
