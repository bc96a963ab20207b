/*
 * Turns the text of a page message into a PageCall in three stages: nesting is measured, the JSON
 * is parsed and the token compared, and only then are the arguments, bytes and headers taken over.
 * Failures come back as errors, not exceptions.
 */
#include "platform/page_message.hpp"

#include <fmt/format.h>
#include <glib.h>

#include "common/json_nesting.hpp"

namespace pelmora::platform {

using Json = nlohmann::json;

Expected<PageCall> read_page_call(std::string_view text, std::string_view token) {
    // Measured first: a page can send any text, and parsing or copying a
    // value nested 100,000 deep would overflow the stack.
    if (exceeds_nesting_depth(text, kMaxJsonNestingDepth)) {
        return make_error(fmt::format("IPC message refused: arguments nested deeper than {} levels", kMaxJsonNestingDepth),
                          ErrorKind::InvalidArgument);
    }
    // With exceptions off, malformed text gives a discarded value. That is not an object, so both
    // pointers stay null and the refusal below covers it.
    auto message = Json::parse(text, nullptr, false);
    const Json* sent_token = nullptr;
    const Json* command = nullptr;
    if (message.is_object()) {
        if (auto found = message.find("token"); found != message.end()) sent_token = &*found;
        if (auto found = message.find("cmd"); found != message.end()) command = &*found;
    }
    // Whatever sent it, a message without the token learns nothing more.
    if (!sent_token || !sent_token->is_string() || sent_token->get_ref<const std::string&>() != token || !command ||
        !command->is_string()) {
        return make_error("Command  not allowed by ACL", ErrorKind::InvalidArgument);
    }
    PageCall call;
    call.command = command->get<std::string>();
    // Without "args" the call keeps its default empty object. Any JSON type is accepted, so users
    // of `args` must check it.
    if (auto args = message.find("args"); args != message.end()) call.args = std::move(*args);
    if (auto bytes = message.find("bytes"); bytes != message.end() && bytes->is_string()) {
        gsize size = 0;
        guchar* decoded = g_base64_decode(bytes->get_ref<const std::string&>().c_str(), &size);
        // Built with the explicit size, since decoded bytes may contain zeros.
        call.bytes = std::string(reinterpret_cast<const char*>(decoded), size);
        g_free(decoded);
    }
    if (auto headers = message.find("headers"); headers != message.end() && headers->is_object()) {
        for (auto& [name, value] : headers->items()) {
            // Headers whose value is not a string are dropped silently.
            if (value.is_string()) call.headers[name] = value.get<std::string>();
        }
    }
    return call;
}

}  // namespace pelmora::platform
