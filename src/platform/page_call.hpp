// One call from the page as the bridge receives it, and the reply it owes.
#pragma once

#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pelmora::platform {

struct Shell;

struct PageCall {
    std::string command;
    nlohmann::json args = nlohmann::json::object();
    std::optional<std::string> bytes;  // a raw-bytes call: its body, decoded
    std::map<std::string, std::string> headers;
};

// The promise of one page call. Answers at most once; must live and die on
// the GUI thread. Its answer is built in `context`, the shell's own
// JavaScript context, never in the one WebKit handed to the message handler:
// WebKit lets that one go after a while without page messages, and a reply
// holding the last reference would tear its engine down under WebKit's feet.
class PageReply {
public:
    PageReply(WebKitScriptMessageReply* reply, JSCContext* context);
    ~PageReply();
    PageReply(const PageReply&) = delete;
    PageReply& operator=(const PageReply&) = delete;

    void resolve(const std::string& json_text);
    void reject(const std::string& error_text);

private:
    void answer(bool ok, const std::string& body);
    WebKitScriptMessageReply* reply_;
    JSCContext* context_;
};

// Serves one admitted plugin command; unknown ones answer "Command {} not found".
void call_plugin(Shell& shell, PageCall call, std::unique_ptr<PageReply> reply);

}  // namespace pelmora::platform
