// The name-verification exchange: pending character names with the passages
// around them go out, a verdict per name comes back.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "service/service_endpoint.hpp"

namespace pelmora::service {

struct NameCandidate {
    std::string name;
    std::vector<std::string> context;
};

// name → true (a character name) or false (not one).
using NameVerdicts = std::map<std::string, bool>;

// {"language":…,"candidates":[{"name":…,"context":[…]},…]}, compact.
std::string write_verify_names_request(const std::string& language, const std::vector<NameCandidate>& candidates);

// Reads {"results":{name:bool,…}} (other members ignored) or [{name:bool,…}].
// A missing or repeated "results", a verdict that is not a boolean or any
// other shape fails with the decoding description.
Expected<NameVerdicts> read_verify_names_response(const std::string& body);

// POST /v1/names/verify, no overall time limit (the endpoint's stall limits
// apply).
Expected<NameVerdicts> verify_names(const ServiceEndpoint& endpoint, const std::optional<std::string>& access_token,
                                    const std::string& language, const std::vector<NameCandidate>& candidates);

}  // namespace pelmora::service
