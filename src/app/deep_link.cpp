/*
 * Turns one delivery of opened URLs into at most one action. handle_deep_link_urls decodes the
 * payload, then tests the URLs in order against the three prefixes and returns at the first match.
 * A callback URL is passed to a background task that runs complete_sign_in_task, while a payment
 * return is emitted directly from the calling thread.
 */
#include "app/deep_link.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

#include "auth/sign_in.hpp"

namespace pelmora {
namespace {

// These are compared with the start of the URL, so whatever follows, such as a query string, does
// not prevent a match.
constexpr std::string_view kCallbackPrefix = "pelmora://callback";
constexpr std::string_view kPaymentSuccessPrefix = "pelmora://payment-success";
constexpr std::string_view kPaymentCancelPrefix = "pelmora://payment-cancel";

// The delivery's URLs, or nothing when the payload is not an array of strings.
std::optional<std::vector<std::string>> read_urls(const std::string& payload_json) {
    // The last argument makes malformed JSON give a discarded value instead of an exception. That
    // value is not an array, so the check below covers it as well.
    auto payload = nlohmann::json::parse(payload_json, nullptr, false);
    if (!payload.is_array()) return std::nullopt;
    std::vector<std::string> urls;
    for (const auto& element : payload) {
        if (!element.is_string()) return std::nullopt;
        urls.push_back(element.get<std::string>());
    }
    return urls;
}

}  // namespace

void complete_sign_in_task(AppHandle app, std::string url) {
    // A handle without the callback takes the same failure path as a sign-in that went wrong, so
    // the interface hears of both.
    auto completed = app.complete_sign_in_callback ? app.complete_sign_in_callback(url)
                                                   : Expected<void>(make_error("sign-in completion is not available"));
    if (!completed) auth::report_callback_failure(app, completed.error());
}

void handle_deep_link_urls(const AppHandle& app, const std::string& payload_json) {
    auto urls = read_urls(payload_json);
    if (!urls) return;
    for (const auto& url : *urls) {
        if (url.starts_with(kCallbackPrefix)) {
            // The task gets its own copies of the handle and the URL, because the list of URLs is
            // gone once this function returns.
            run_in_background(app, [app, url] { complete_sign_in_task(app, url); });
            return;
        }
        if (url.starts_with(kPaymentSuccessPrefix)) {
            // The event carries no data; "null" is the JSON text for that.
            if (app.emit_event) app.emit_event("payment-success", "null");
            return;
        }
        if (url.starts_with(kPaymentCancelPrefix)) {
            if (app.emit_event) app.emit_event("payment-cancel", "null");
            return;
        }
    }
}

}  // namespace pelmora
