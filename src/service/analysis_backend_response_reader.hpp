// Reading a completed job's "result" value into an AnalysisBackendResponse,
// as an object (by key) or as an array (by position). Private to the service
// client.
#pragma once

#include "common/expected.hpp"
#include "service/analysis_backend_response.hpp"
#include "service/reply_json.hpp"

namespace pelmora::service {

// Fails with the reader's own texts: "missing field `{}`", "invalid type: {},
// expected {}", "invalid length {}, expected …". A failed reading yields
// nothing.
Expected<AnalysisBackendResponse> read_analysis_backend_response(const Json& result);

}  // namespace pelmora::service
