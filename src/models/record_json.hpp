// The compact JSON form of each record: every field present, in field order,
// absent optionals as null, a non-finite confidence as null.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/records.hpp"

namespace pelmora {

std::string to_json(const Manuscript& record);
std::string to_json(const Scene& record);
std::string to_json(const Character& record);
std::string to_json(const SceneCharacter& record);
std::string to_json(const CharacterConnection& record);
std::string to_json(const AnalysisCache& record);
std::string to_json(const AnalysisJob& record);
std::string to_json(const AuthStateInfo& record);

// JSON scalars, for replies that are not records.
std::string to_json(int64_t number);
std::string to_json(const std::string& text);

template <typename Record>
std::string to_json(const std::optional<Record>& record) {
    return record ? to_json(*record) : std::string("null");
}

template <typename Record>
std::string to_json(const std::vector<Record>& records) {
    std::string out = "[";
    for (size_t index = 0; index < records.size(); ++index) {
        if (index) out += ',';
        out += to_json(records[index]);
    }
    out += ']';
    return out;
}

}  // namespace pelmora
