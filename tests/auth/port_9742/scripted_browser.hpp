// Stands in for the system browser: follows the authorize URL with a cookie
// jar, posts the provider's login form, and follows the redirects on to the
// app's loopback listener, as a writer signing in would.
#pragma once

#include <curl/curl.h>

#include <regex>
#include <string>

namespace pelmora::testing {

// Carries a sign-in from the authorize URL to the last page with one curl handle, so cookies set
// while loading the login form go back with its submission. sign_in() loads the form, reads the
// post address out of its HTML and submits the credentials; both steps go through visit(), which
// follows redirects and returns where it ended. The handle is shared state, so a browser serves
// one visit at a time.
struct BrowserVisit {
    bool ok = false;
    std::string last_url;
    std::string last_page;
    std::string error;
};

class ScriptedBrowser {
public:
    explicit ScriptedBrowser(std::string ca_file) : ca_file_(std::move(ca_file)), curl_(curl_easy_init()) {
        curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");  // an in-memory cookie jar
        curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(curl_, CURLOPT_CAINFO, ca_file_.c_str());
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 30L);
        // Keeps curl's timeouts from raising signals, which matters because a browser may run on a
        // std::async thread.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &ScriptedBrowser::append);
    }
    ~ScriptedBrowser() { curl_easy_cleanup(curl_); }
    ScriptedBrowser(const ScriptedBrowser&) = delete;
    ScriptedBrowser& operator=(const ScriptedBrowser&) = delete;

    // Opens the authorize page, then signs in with the login form it shows.
    BrowserVisit sign_in(const std::string& authorize_url, const std::string& login, const std::string& password) {
        BrowserVisit form_page = visit(authorize_url, nullptr);
        if (!form_page.ok) return form_page;
        std::smatch action;
        if (!std::regex_search(form_page.last_page, action, std::regex("action=\"([^\"]+)\""))) {
            form_page.ok = false;
            form_page.error = "no login form on " + form_page.last_url;
            return form_page;
        }
        std::string origin = form_page.last_url.substr(0, form_page.last_url.find('/', 8));
        std::string form = "login=" + escape(login) + "&password=" + escape(password);
        return visit(origin + action[1].str(), &form);
    }

private:
    static size_t append(char* data, size_t size, size_t count, void* target) {
        static_cast<std::string*>(target)->append(data, size * count);
        return size * count;
    }

    std::string escape(const std::string& text) {
        char* escaped = curl_easy_escape(curl_, text.c_str(), static_cast<int>(text.size()));
        std::string result(escaped);
        curl_free(escaped);
        return result;
    }

    BrowserVisit visit(const std::string& url, const std::string* form) {
        BrowserVisit result;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &result.last_page);
        if (form) {
            // curl keeps this pointer without copying the text, so the form has to live until the
            // transfer ends; sign_in() holds it on its stack.
            curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, form->c_str());
        } else {
            // Puts the handle back to GET, as options stay set between visits.
            curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
        }
        CURLcode code = curl_easy_perform(curl_);
        char* last_url = nullptr;
        curl_easy_getinfo(curl_, CURLINFO_EFFECTIVE_URL, &last_url);
        if (last_url) result.last_url = last_url;
        // Tells that the transfer completed, not that the server agreed: a 400 page still gives ok
        // == true, with its text in last_page.
        result.ok = code == CURLE_OK;
        if (!result.ok) result.error = curl_easy_strerror(code);
        return result;
    }

    std::string ca_file_;
    CURL* curl_;
};

}  // namespace pelmora::testing
