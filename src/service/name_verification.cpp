/*
 * Sends candidate names with their passages to the service and turns the reply into a map of
 * verdicts. verify_names drives the exchange: it writes the request body, sends it and passes the
 * reply body to read_verify_names_response, which accepts an object or a one-element array and
 * leaves the verdicts themselves to read_results.
 */
#include "service/name_verification.hpp"

#include <fmt/format.h>

#include "common/json_text.hpp"
#include "service/reply_json.hpp"
#include "service/service_failures.hpp"

namespace pelmora::service {
namespace {

Expected<NameVerdicts> read_results(const Json& results) {
    if (!results.is_object()) {
        return decoding_failure(invalid_type_text(results, "a map"));
    }
    NameVerdicts verdicts;
    // One verdict of the wrong type fails the whole reply, so the caller never gets a partial map.
    // A name given twice has one entry here, with the later value: {"Anna":true,"Anna":false}
    // reads as false.
    for (const auto& [name, verdict] : results.items()) {
        if (!verdict.is_boolean()) {
            return decoding_failure(invalid_type_text(verdict, "a boolean"));
        }
        verdicts[name] = verdict.get<bool>();
    }
    return verdicts;
}

}  // namespace

std::string write_verify_names_request(const std::string& language, const std::vector<NameCandidate>& candidates) {
    using OrderedJson = nlohmann::ordered_json;
    // An ordered object writes its members in the order they are set, so language comes before
    // candidates; plain Json would sort them. A candidate without passages gets an empty list.
    OrderedJson document = OrderedJson::object();
    document["language"] = language;
    document["candidates"] = OrderedJson::array();
    for (const auto& candidate : candidates) {
        OrderedJson entry = OrderedJson::object();
        entry["name"] = candidate.name;
        entry["context"] = OrderedJson(candidate.context);
        document["candidates"].push_back(std::move(entry));
    }
    return write_json(document);
}

Expected<NameVerdicts> read_verify_names_response(const std::string& body) {
    if (exceeds_nesting_depth(body, kMaxReplyJsonDepth)) {
        return decoding_failure(fmt::format("JSON nested deeper than {} levels", kMaxReplyJsonDepth));
    }
    // The library keeps the last of two equal keys; count the top-level
    // "results" members while parsing so that a repeated one is refused.
    int results_members = 0;
    Json document;
    try {
        // Keys of the outermost object are reported at depth 1, so {"results":{"results":true}}
        // counts one member and passes: the inner key, at depth 2, is just a name. Returning true
        // keeps each parsed value.
        document = Json::parse(body, [&](int depth, Json::parse_event_t event, Json& parsed) {
            if (event == Json::parse_event_t::key && depth == 1 && parsed == "results") ++results_members;
            return true;
        });
    } catch (const Json::exception&) {
        return decode_json_text(body).error();
    }
    if (document.is_object()) {
        if (results_members > 1) return decoding_failure("duplicate field `results`");
        auto results = document.find("results");
        if (results == document.end()) return decoding_failure("missing field `results`");
        return read_results(*results);
    }
    // The array form gives the value of results by position: [{"Anna":true}] reads like
    // {"results":{"Anna":true}}.
    if (document.is_array()) {
        if (document.empty()) {
            return decoding_failure("invalid length 0, expected struct VerifyNamesResponse with 1 element");
        }
        if (document.size() > 1) {
            return decoding_failure(
                fmt::format("invalid length {}, expected fewer elements in array", document.size()));
        }
        return read_results(document[0]);
    }
    return decoding_failure(
        invalid_type_text(document, "struct VerifyNamesResponse"));
}

Expected<NameVerdicts> verify_names(const ServiceEndpoint& endpoint, const std::optional<std::string>& access_token,
                                    const std::string& language, const std::vector<NameCandidate>& candidates) {
    ServiceRequest request;
    request.method = HttpMethod::Post;
    request.path = "/v1/names/verify";
    request.json_body = write_verify_names_request(language, candidates);
    request.access_token = access_token;

    ServiceClient client(endpoint);
    auto reply = send_for_success(client, request);
    if (!reply) return reply.error();
    // Checked before the body is read, so that a body that failed to arrive is reported by its own
    // cause and not as bad JSON.
    if (reply->body_failure) return decoding_failure(*reply->body_failure);
    return read_verify_names_response(reply->body);
}

}  // namespace pelmora::service
