#include "commands/service_commands.hpp"

#include "commands/not_implemented.hpp"

namespace pelmora {

Expected<AnalysisCache> run_analysis(const AppHandle&, DbState&, AuthStateWrapper&, const std::string&,
                                     const OptionalText&, const OptionalText&) {
    return not_implemented("run_analysis");
}
Expected<void> submit_feedback(const AppHandle&, DbState&, const std::string&, const OptionalText&) {
    return not_implemented("submit_feedback");
}
Expected<int64_t> get_credit_balance(const AppHandle&, const OptionalText&, const OptionalText&) {
    return not_implemented("get_credit_balance");
}
Expected<std::string> create_checkout_session(const AppHandle&, const OptionalText&, const std::string&) {
    return not_implemented("create_checkout_session");
}
Expected<int64_t> verify_pending_characters(const AppHandle&, DbState&, AuthStateWrapper&, const std::string&,
                                            const OptionalText&) {
    return not_implemented("verify_pending_characters");
}

}  // namespace pelmora
