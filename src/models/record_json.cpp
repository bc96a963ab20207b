/*
 * Builds the JSON text of records from their field tables. record_to_json visits each field in
 * table order, the member's type picks the json_value overload that converts it, and write_json
 * turns the finished object into text. A field added to a table therefore appears without a change
 * here, provided an overload takes its type.
 */
#include "models/record_json.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

#include "common/json_text.hpp"
#include "models/record_fields.hpp"

namespace pelmora {
namespace {

using Json = nlohmann::ordered_json;

// The text becomes a string value and is not parsed, so a field that itself holds JSON goes out
// quoted and escaped.
Json json_value(const std::string& text) { return Json(text); }
Json json_value(const OptText& text) { return text ? Json(*text) : Json(nullptr); }
Json json_value(int64_t number) { return Json(number); }
Json json_value(const OptInt& number) { return number ? Json(*number) : Json(nullptr); }
Json json_value(bool flag) { return Json(flag); }
// JSON has no number for NaN or infinity.
Json json_value(double number) { return std::isfinite(number) ? Json(number) : Json(nullptr); }

template <typename Record>
std::string record_to_json(const Record& record) {
    // ordered_json keeps keys as inserted, which carries the table's order into the output; plain
    // nlohmann::json would sort them by name.
    Json json = Json::object();
    for_each_field<Record>([&](const auto& field, int) { json[std::string(field.name)] = json_value(record.*field.member); });
    return write_json(json);
}

}  // namespace

std::string to_json(const Manuscript& record) { return record_to_json(record); }
std::string to_json(const Scene& record) { return record_to_json(record); }
std::string to_json(const Character& record) { return record_to_json(record); }
std::string to_json(const SceneCharacter& record) { return record_to_json(record); }
std::string to_json(const CharacterConnection& record) { return record_to_json(record); }
std::string to_json(const AnalysisCache& record) { return record_to_json(record); }
std::string to_json(const AnalysisJob& record) { return record_to_json(record); }
std::string to_json(const AuthStateInfo& record) { return record_to_json(record); }

std::string to_json(int64_t number) { return Json(number).dump(); }

std::string to_json(const std::string& text) { return write_json(Json(text)); }

}  // namespace pelmora
