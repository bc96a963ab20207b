// One call from the page as the bridge receives it, and the reply it owes.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "platform/page_message.hpp"

namespace pelmora::platform {

struct Shell;

// The promise of one page call. Answers at most once; must live and die on
// the GUI thread. The answer travels as text only, on WebKit's error-message
// path: a script value would have to be built in the very engine WebKit reads
// it with, which it replaces after a while without page messages and does not
// hand out, and a value read by another engine corrupts the app's memory.
// The bridge script tells the envelope from any other rejection.
class PageReply {
public:
    explicit PageReply(WebKitScriptMessageReply* reply);
    ~PageReply();
    PageReply(const PageReply&) = delete;
    PageReply& operator=(const PageReply&) = delete;

    void resolve(const std::string& json_text);
    void reject(const std::string& error_text);

private:
    void answer(bool ok, const std::string& body);
    WebKitScriptMessageReply* reply_;
};

// Serves one admitted plugin command; unknown ones answer "Command {} not found".
void call_plugin(Shell& shell, PageCall call, std::unique_ptr<PageReply> reply);

}  // namespace pelmora::platform
