/*
 * Turns a parsed JSON value into an AnalysisBackendResponse, from either an object with named
 * fields or an array with the fields by position. Both forms go through fill_field, whose index is
 * the field's position in kFieldKeys, so they share the same type checks. The first misfit ends
 * the reading, and its error is returned instead of a partly filled response.
 */
#include "service/analysis_backend_response_reader.hpp"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace pelmora::service {
namespace {

constexpr std::string_view kStructName = "struct AnalysisBackendResponse";

// The thirteen fields in declaration order; the first four are required.
constexpr std::array<std::string_view, 13> kFieldKeys = {
    "character_analyses", "timeline_analysis", "plot_thread_analysis", "overall_assessment", "deep_recommended",
    "continuity_errors",  "dialogue_analysis", "show_tell_instances",  "on_the_nose_dialogue", "pacing_map",
    "thematic_analysis",  "dead_weight_scenes", "pov_breaks",
};
// Required fields have to stay at the front of kFieldKeys, as an index below 4 is the whole test
// for them. deep_recommended, at index 4, stays false when absent.
constexpr size_t kRequiredFieldCount = 4;

Error invalid_type(const Json& found, std::string_view expected) {
    return make_error(invalid_type_text(found, expected));
}

// The fields read so far; a required field is set once its key was seen.
struct PartialResponse {
    AnalysisBackendResponse response;
    // Only read_object consults these flags; for an array the length alone shows whether the
    // required fields are there.
    std::array<bool, kRequiredFieldCount> seen{};
};

// Covers indexes 5 to 12. fill_field dereferences the result unchecked, which holds because it
// handles 0 to 4 itself and its callers pass only positions within kFieldKeys. The numbers here
// and in fill_field must follow the order of that table.
std::optional<std::string>* optional_section(AnalysisBackendResponse& response, size_t field_index) {
    switch (field_index) {
        case 5: return &response.continuity_errors;
        case 6: return &response.dialogue_analysis;
        case 7: return &response.show_tell_instances;
        case 8: return &response.on_the_nose_dialogue;
        case 9: return &response.pacing_map;
        case 10: return &response.thematic_analysis;
        case 11: return &response.dead_weight_scenes;
        case 12: return &response.pov_breaks;
        default: return nullptr;
    }
}

Expected<void> fill_field(PartialResponse& partial, size_t field_index, const Json& value) {
    auto& response = partial.response;
    switch (field_index) {
        // A null in one of the three required sections is kept as JSON text and counts as present,
        // unlike a null optional section.
        case 0: response.character_analyses = write_json(value); break;
        case 1: response.timeline_analysis = write_json(value); break;
        case 2: response.plot_thread_analysis = write_json(value); break;
        case 3:
            if (!value.is_string()) return invalid_type(value, "a string");
            response.overall_assessment = value.get<std::string>();
            break;
        case 4:
            if (!value.is_boolean()) return invalid_type(value, "a boolean");
            response.deep_recommended = value.get<bool>();
            break;
        default:
            // An optional section sent as null counts as none.
            if (!value.is_null()) *optional_section(response, field_index) = write_json(value);
            break;
    }
    // A wrong type has returned by now, so a field is marked only once its value is stored.
    if (field_index < kRequiredFieldCount) partial.seen[field_index] = true;
    return {};
}

std::optional<size_t> field_index_of(std::string_view key) {
    for (size_t index = 0; index < kFieldKeys.size(); ++index) {
        if (kFieldKeys[index] == key) return index;
    }
    return std::nullopt;
}

Expected<AnalysisBackendResponse> read_object(const Json& object) {
    PartialResponse partial;
    // The library keeps object keys in byte order, the order in which the
    // members are taken; unknown keys are ignored.
    for (const auto& [key, value] : object.items()) {
        auto index = field_index_of(key);
        if (!index) continue;
        // With byte order, a misfit deep_recommended is reported before a misfit
        // overall_assessment, and either one before a missing field.
        auto filled = fill_field(partial, *index, value);
        if (!filled) return filled.error();
    }
    // Names the first absent field in declaration order: an empty object gives "missing field
    // `character_analyses`".
    for (size_t index = 0; index < kRequiredFieldCount; ++index) {
        if (!partial.seen[index]) return make_error(fmt::format("missing field `{}`", kFieldKeys[index]));
    }
    return std::move(partial.response);
}

Expected<AnalysisBackendResponse> read_array(const Json& array) {
    // Elements are read in order, so a misfit element is reported before a
    // wrong length.
    PartialResponse partial;
    for (size_t index = 0; index < array.size() && index < kFieldKeys.size(); ++index) {
        auto filled = fill_field(partial, index, array[index]);
        if (!filled) return filled.error();
    }
    // With 14 elements the first 13 have been read and fit, and the surplus one is refused here
    // without being looked at.
    if (array.size() > kFieldKeys.size()) {
        return make_error(fmt::format("invalid length {}, expected fewer elements in array", array.size()));
    }
    // Lengths 4 to 13 pass. An array of 4 leaves the flag false and the optional sections unset;
    // one of 3 fails here even though its elements fit.
    if (array.size() < kRequiredFieldCount) {
        return make_error(fmt::format("invalid length {}, expected {} with {} elements", array.size(), kStructName,
                                      kFieldKeys.size()));
    }
    return std::move(partial.response);
}

}  // namespace

// A top-level string, number, boolean or null is reported as a type error that names the struct.
Expected<AnalysisBackendResponse> read_analysis_backend_response(const Json& result) {
    if (result.is_object()) return read_object(result);
    if (result.is_array()) return read_array(result);
    return invalid_type(result, kStructName);
}

}  // namespace pelmora::service
