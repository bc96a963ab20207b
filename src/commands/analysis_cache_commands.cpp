#include "commands/analysis_cache_commands.hpp"

#include "commands/not_implemented.hpp"

namespace pelmora {

Expected<std::optional<AnalysisCache>> get_analysis_cache(DbState&, AuthStateWrapper&, const std::string&,
                                                          const std::string&, const std::optional<std::string>&) {
    return not_implemented("get_analysis_cache");
}
Expected<void> delete_analysis_cache(DbState&, AuthStateWrapper&, const std::string&) {
    return not_implemented("delete_analysis_cache");
}
Expected<void> delete_analysis_cache_by_type(DbState&, AuthStateWrapper&, const std::string&, const std::string&) {
    return not_implemented("delete_analysis_cache_by_type");
}

}  // namespace pelmora
