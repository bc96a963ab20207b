/*
 * Writes JSON as single-line text even when strings are ill-formed, and words type-mismatch
 * messages with the help of the same writer.
 */
#include "common/json_text.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace pelmora {

std::string write_json(const nlohmann::json& value) {
    // Indent -1 keeps the text on one line; the replace handler is passed because the library's
    // default throws on ill-formed UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string write_json(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string describe_json_value(const nlohmann::json& value) {
    using Kind = nlohmann::json::value_t;
    switch (value.type()) {
        case Kind::null: return "null";
        case Kind::boolean: return fmt::format("boolean `{}`", value.get<bool>());
        case Kind::number_integer:
        case Kind::number_unsigned: return fmt::format("integer `{}`", value.dump());
        case Kind::number_float: return fmt::format("floating point `{}`", value.dump());
        // A plain dump() would throw on a string with ill-formed UTF-8; write_json does not, and
        // it also supplies the quotes and escapes.
        case Kind::string: return fmt::format("string {}", write_json(value));
        case Kind::array: return "sequence";
        case Kind::object: return "map";
        default: return "value";
    }
}

std::string invalid_type_text(const nlohmann::json& found, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", describe_json_value(found), expected);
}

}  // namespace pelmora
