// The analysis submission's body: the manuscript's metadata, its confirmed
// characters and every scene with its text. Only ever written, compactly,
// members in the order below, absent optional members left out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora::service {

struct AnalysisManuscriptPayload {
    std::string title;
    std::optional<std::string> author;
    std::string language;
    std::optional<int64_t> word_count;
    std::optional<std::string> version_hash;
    std::optional<std::string> narrative_perspective;
    std::optional<std::string> narrator_name;
};

struct AnalysisCharacterPayload {
    std::string name;
    std::optional<std::vector<std::string>> aliases;  // a present empty list is written as []
    int64_t total_appearances = 0;
};

struct AnalysisScenePayload {
    int64_t chapter = 1;
    std::optional<int64_t> scene_number;
    int64_t position = 0;
    std::optional<std::string> title;
    std::optional<int64_t> word_count;
    std::optional<std::string> synopsis;
    std::vector<std::string> characters;
    std::string content;  // left out when empty
};

struct AnalysisRequestPayload {
    AnalysisManuscriptPayload manuscript;
    std::vector<AnalysisCharacterPayload> characters;
    std::vector<AnalysisScenePayload> scenes;
};

// The payload as compact JSON text. Cannot fail.
std::string write_analysis_request(const AnalysisRequestPayload& payload);

}  // namespace pelmora::service
