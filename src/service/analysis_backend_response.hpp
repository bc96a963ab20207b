// A completed analysis as the service returns it. The report sections are
// kept as compact JSON text with object keys in byte order, the form in which
// they are stored; the reader itself is in analysis_backend_response_reader.
#pragma once

#include <optional>
#include <string>

namespace pelmora::service {

struct AnalysisBackendResponse {
    std::string character_analyses;    // any JSON value, "null" included
    std::string timeline_analysis;     // any JSON value
    std::string plot_thread_analysis;  // any JSON value
    std::string overall_assessment;    // plain text
    bool deep_recommended = false;
    std::optional<std::string> continuity_errors;
    std::optional<std::string> dialogue_analysis;
    std::optional<std::string> show_tell_instances;
    std::optional<std::string> on_the_nose_dialogue;
    std::optional<std::string> pacing_map;
    std::optional<std::string> thematic_analysis;
    std::optional<std::string> dead_weight_scenes;
    std::optional<std::string> pov_breaks;
};

}  // namespace pelmora::service
