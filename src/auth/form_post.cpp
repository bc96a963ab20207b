/*
 * Sends a form through a libcurl handle made for the one call and collects the reply in a string.
 * The calling thread blocks until the transfer ends or a limit passes. An HTTP error status is no
 * failure here: its body is returned like any other.
 */
#include "auth/form_post.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "host/app_handle.hpp"

namespace pelmora::auth {
namespace {

void init_curl_once() {
    // Global setup has to happen once before a handle is made, whichever thread posts first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl takes a return other than the full size as a failed write and ends the transfer.
size_t append_to_string(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

Expected<std::string> post_form(const std::string& url, const std::string& form_body, const Settings& settings) {
    init_curl_once();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return make_error("could not start an HTTP request", ErrorKind::Network);

    std::string reply_body;
    char error_text[CURL_ERROR_SIZE] = "";
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // libcurl does not copy this body, so form_body must last until the transfer ends; the
    // explicit size keeps a zero byte from cutting it short.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, form_body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form_body.size()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, append_to_string);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply_body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.token_connect_limit.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.token_request_limit.count()));
    const std::string& ca_file = settings.identity_provider_ca_file;
    if (!ca_file.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, ca_file.c_str());

    CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        // The buffer stays empty when libcurl has no detail to give.
        std::string message = error_text[0] ? error_text : curl_easy_strerror(result);
        return make_error("error sending request: " + message, ErrorKind::Network);
    }
    return reply_body;
}

}  // namespace pelmora::auth
