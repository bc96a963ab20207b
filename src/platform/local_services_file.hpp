// The settings file with which `make run` points a build for trying the app
// on one machine (PELMORA_LOCAL_SERVICES) at the local stand-ins of the
// identity provider and the analysis service. Built only into such builds.
#pragma once

#include <filesystem>

#include "common/expected.hpp"
#include "host/app_handle.hpp"

namespace pelmora::platform {

// Reads the four addresses from a JSON object: "identity_provider_domain"
// (host:port), "identity_provider_ca_file" (the PEM file of the authority
// trusted for it), "oauth_client_id" and "analysis_service_base_url" (http or
// https, no trailing slash). Each is a required, non-empty text; a file that
// lacks one is refused as a whole, so a run never mixes stand-ins with the
// real services.
Expected<Settings> read_local_services_file(const std::filesystem::path& file);

}  // namespace pelmora::platform
