// The settings file that points a local-services build at the stand-ins:
// all four addresses or none, each checked before the app starts with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/local_services_file.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::platform {
namespace {

// Writes a settings text to a temporary file, reads it back with read_local_services_file and
// checks either the four fields or the exact refusal. The refusals about a single member start
// from this complete text, which with_member edits in one place, so that each has one cause. The
// "extra" member is there to be ignored.
const std::string kComplete = R"({"identity_provider_domain":"127.0.0.1:9743",
  "identity_provider_ca_file":"/run/cert.pem","oauth_client_id":"PelmoraLocalStandIn0123456789abc",
  "analysis_service_base_url":"http://127.0.0.1:9744","extra":true})";

// The name is fixed, so within one folder each call overwrites the file of the call before.
std::filesystem::path write_file(const testing::TempDir& folder, const std::string& text) {
    auto file = folder.path() / "settings.json";
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// kComplete with one member's value replaced (or the member removed when `value` is empty).
std::string with_member(const std::string& key, const std::string& value) {
    std::string text = kComplete;
    auto start = text.find("\"" + key + "\"");
    auto end = text.find_first_of(",}", text.find(':', start));
    // The extra character is the comma after the member. That fits every member but the last,
    // where it would be the closing brace.
    if (value.empty()) return text.erase(start, end - start + 1);
    // `value` goes in as raw JSON: 9744 becomes a number, while a text has to bring its own
    // quotes.
    return text.replace(start, end - start, "\"" + key + "\":" + value);
}

TEST(LocalServicesFile, ReadsAllFourAddressesAndIgnoresOtherMembers) {
    testing::TempDir folder;
    auto settings = read_local_services_file(write_file(folder, kComplete));
    ASSERT_TRUE(settings) << settings.error().message;
    EXPECT_EQ(settings->identity_provider_domain, "127.0.0.1:9743");
    EXPECT_EQ(settings->identity_provider_ca_file, "/run/cert.pem");
    EXPECT_EQ(settings->oauth_client_id, "PelmoraLocalStandIn0123456789abc");
    EXPECT_EQ(settings->analysis_service_base_url, "http://127.0.0.1:9744");
}

TEST(LocalServicesFile, RefusesAFileThatCannotPointEveryServiceAtAStandIn) {
    struct Case {
        const char* name;
        std::string text;
        std::string detail;
    };
    // Text cut off after a colon and a valid array get the same detail, since neither yields an
    // object. In the last row the file holds a backslash and an "n"; only reading the JSON turns
    // them into the line break that is refused.
    const Case cases[] = {
        {"not JSON", "{\"identity_provider_domain\":", "is not a JSON object"},
        {"an array", "[]", "is not a JSON object"},
        {"no client id", with_member("oauth_client_id", ""), "\"oauth_client_id\" must be a text"},
        {"a number for the service", with_member("analysis_service_base_url", "9744"),
         "\"analysis_service_base_url\" must be a text"},
        {"an empty authority file", with_member("identity_provider_ca_file", "\"\""),
         "\"identity_provider_ca_file\" is empty"},
        {"a provider with a scheme", with_member("identity_provider_domain", "\"https://127.0.0.1:9743\""),
         "\"identity_provider_domain\" must be host:port, without a scheme or path"},
        {"a service without a scheme", with_member("analysis_service_base_url", "\"127.0.0.1:9744\""),
         "\"analysis_service_base_url\" must begin with http:// or https://"},
        {"a service with a trailing slash", with_member("analysis_service_base_url", "\"http://127.0.0.1:9744/\""),
         "\"analysis_service_base_url\" must not end with a slash"},
        {"a client id with a line break", with_member("oauth_client_id", "\"abc\\ndef\""),
         "\"oauth_client_id\" holds white space"},
    };
    testing::TempDir folder;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto file = write_file(folder, row.text);
        auto settings = read_local_services_file(file);
        ASSERT_FALSE(settings);
        // The whole message is compared, so the file's path and the member at fault must both be
        // named.
        EXPECT_EQ(settings.error().message, "Local services settings " + file.string() + ": " + row.detail);
    }
}

TEST(LocalServicesFile, AMissingFileIsRefusedByName) {
    testing::TempDir folder;
    // Never created, which gives a detail of its own, apart from that for a file that is read but
    // holds no JSON object.
    auto file = folder.path() / "gone.json";
    auto settings = read_local_services_file(file);
    ASSERT_FALSE(settings);
    EXPECT_EQ(settings.error().message, "Local services settings " + file.string() + ": cannot be read");
}

}  // namespace
}  // namespace pelmora::platform
