/*
 * Reads a JSON file into Settings, checking one field after another. The first problem ends the
 * read with an error naming the file, and the settings are returned only once all four fields have
 * passed.
 */
#include "platform/local_services_file.hpp"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <string_view>

namespace pelmora::platform {
namespace {

using Json = nlohmann::json;

Error refused(const std::filesystem::path& file, std::string_view detail) {
    return make_error(fmt::format("Local services settings {}: {}", file.string(), detail));
}

// What is wrong with one address, or nothing.
std::string address_problem(std::string_view key, const std::string& value) {
    if (value.empty()) return fmt::format("\"{}\" is empty", key);
    if (value.find_first_of(" \t\r\n") != std::string::npos) return fmt::format("\"{}\" holds white space", key);
    // Looking for a slash catches both cases at once: the "//" after a scheme and the start of a
    // path.
    if (key == "identity_provider_domain" && value.find('/') != std::string::npos) {
        return "\"identity_provider_domain\" must be host:port, without a scheme or path";
    }
    if (key == "analysis_service_base_url") {
        if (!value.starts_with("http://") && !value.starts_with("https://")) {
            return "\"analysis_service_base_url\" must begin with http:// or https://";
        }
        if (value.ends_with('/')) return "\"analysis_service_base_url\" must not end with a slash";
    }
    return {};
}

}  // namespace

Expected<Settings> read_local_services_file(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) return refused(file, "cannot be read");
    std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check refuses it too.
    Json settings = Json::parse(text, nullptr, false);
    if (!settings.is_object()) return refused(file, "is not a JSON object");

    Settings read;
    // Each key is paired with a pointer into `read`, so the loop fills the fields in place. A
    // field added here becomes required as well.
    const std::pair<std::string_view, std::string*> fields[] = {
        {"identity_provider_domain", &read.identity_provider_domain},
        {"identity_provider_ca_file", &read.identity_provider_ca_file},
        {"oauth_client_id", &read.oauth_client_id},
        {"analysis_service_base_url", &read.analysis_service_base_url},
    };
    for (const auto& [key, target] : fields) {
        auto found = settings.find(key);
        // The end check must come first, as `found` may not be dereferenced when the key is
        // missing. A number or null is refused like a missing key.
        if (found == settings.end() || !found->is_string()) return refused(file, fmt::format("\"{}\" must be a text", key));
        *target = found->get<std::string>();
        if (auto problem = address_problem(key, *target); !problem.empty()) return refused(file, problem);
    }
    return read;
}

}  // namespace pelmora::platform
