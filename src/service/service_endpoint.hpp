// Where the analysis service is, and the limits that keep a slow, stalled or
// hostile service from holding a command or its memory without bound.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace pelmora::service {

// For the requests that have no overall time limit (name verification,
// feedback): they may wait as long as the service works, but not on a
// connection that never opens or that has stopped moving.
struct StallLimits {
    std::chrono::seconds connect_timeout{30};
    // Abort when fewer than one byte per second moved for this long.
    std::chrono::seconds low_speed_window{300};
};

// Replies larger than this are not read: an analysis result is a few hundred
// kilobytes, so this leaves ample room.
inline constexpr size_t kDefaultMaxReplyBytes = size_t{32} << 20;

struct ServiceEndpoint {
    std::string base_url;  // scheme and host, no trailing slash
    StallLimits stall_limits;
    size_t max_reply_bytes = kDefaultMaxReplyBytes;
};

}  // namespace pelmora::service
