/*
 * Splits the query of a redirect URL into its four known values, which one function turns into the
 * code and state or an error, while the other only tests which are present. Both use the same
 * reader, so a URL that is no provider answer is also one that parsing refuses.
 */
#include "auth/callback_url.hpp"

#include <fmt/format.h>

#include <optional>

#include "auth/sign_in_texts.hpp"
#include "common/percent_encoding.hpp"

namespace pelmora::auth {
namespace {

struct QueryValues {
    std::optional<std::string> code;
    std::optional<std::string> state;
    std::optional<std::string> error;
    std::optional<std::string> error_description;
};

// The query: after the first "?", up to a second "?" or the end.
std::optional<std::string_view> query_of(std::string_view url) {
    auto start = url.find('?');
    if (start == std::string_view::npos) return std::nullopt;
    auto rest = url.substr(start + 1);
    return rest.substr(0, rest.find('?'));
}

// The name includes its "=", so "error=" does not match "error_description=" and a bare "code" is
// ignored.
bool take_value(std::string_view piece, std::string_view name, std::optional<std::string>& into) {
    if (!piece.starts_with(name)) return false;
    into = decode_query_value(piece.substr(name.size()));
    return true;
}

QueryValues read_query(std::string_view query) {
    QueryValues values;
    while (true) {
        auto end = query.find('&');
        auto piece = query.substr(0, end);
        // The first match ends the chain; for "code=a&state=b&code=c" the code ends as "c".
        take_value(piece, "code=", values.code) || take_value(piece, "state=", values.state) ||
            take_value(piece, "error=", values.error) ||
            take_value(piece, "error_description=", values.error_description);
        // The last piece has no "&" after it, so it is read before the loop ends; an empty query
        // passes once without a match.
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return values;
}

}  // namespace

Expected<CallbackParams> parse_callback_url(std::string_view url) {
    auto query = query_of(url);
    if (!query) return make_error(texts::kNoQueryString);
    auto values = read_query(*query);
    if (values.error) {
        return make_error(fmt::format(fmt::runtime(texts::kProviderError), *values.error,
                                      values.error_description.value_or("")));
    }
    if (!values.code || !values.state) return make_error(texts::kMissingCodeOrState);
    return CallbackParams{std::move(*values.code), std::move(*values.state)};
}

bool is_provider_answer(std::string_view url) {
    auto query = query_of(url);
    if (!query) return false;
    auto values = read_query(*query);
    return values.error || (values.code && values.state);
}

}  // namespace pelmora::auth
