#include "service/analysis_type.hpp"

namespace pelmora::service {

AnalysisType reduce_analysis_type(const std::optional<std::string>& requested) {
    // Exact, case-sensitive: "Deep" is a standard analysis.
    if (requested == "deep") return {"deep", 2, "/v1/analysis?type=deep"};
    if (requested == "structural") return {"structural", 3, "/v1/analysis?type=structural"};
    return {"standard", 1, "/v1/analysis"};
}

}  // namespace pelmora::service
