// The three kinds of analysis, their price in credits and where each is
// submitted. Anything but exactly "deep" or "structural" is a standard one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pelmora::service {

struct AnalysisType {
    std::string name;  // "standard", "deep" or "structural"
    int64_t cost_in_credits = 1;
    std::string submission_path;
};

AnalysisType reduce_analysis_type(const std::optional<std::string>& requested);

}  // namespace pelmora::service
