// The plain records that carry the manuscript store to the interface. The
// name and order of their fields, as stored and as sent, are in
// record_fields.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

using OptText = std::optional<std::string>;
using OptInt = std::optional<int64_t>;

struct Manuscript {
    std::string id;
    std::string title;
    OptText author;
    OptText file_path;
    OptText file_format;
    OptInt word_count;
    OptText language_code;
    OptText version_hash;
    OptText imported_at;
    OptText last_modified_at;
    OptText narrative_perspective;
    OptText narrator_name;
};

struct Scene {
    std::string id;
    std::string manuscript_id;
    OptInt chapter_number;
    OptInt scene_number;
    OptInt position;
    OptText title;
    OptText content_preview;
    OptInt word_count;
    OptText location;
    OptText timeline_marker;
    OptText synopsis;
};

struct Character {
    std::string id;
    std::string manuscript_id;
    std::string canonical_name;
    OptText aliases;
    OptText archetype;
    OptText first_scene_id;
    OptText last_scene_id;
    OptInt total_appearances;
    OptText extracted_at;
    double confidence = 0.5;
    bool nlp_verified = false;
    OptText context_snippets;
};

struct SceneCharacter {
    std::string scene_id;
    std::string character_id;
    std::string canonical_name;
};

struct CharacterConnection {
    std::string character_id_a;
    std::string character_id_b;
    int64_t shared_scene_count = 0;
};

struct AnalysisCache {
    std::string id;
    std::string manuscript_id;
    OptText version_hash;
    OptText character_analyses;
    OptText timeline_analysis;
    OptText dialogue_analysis;
    OptText plot_thread_analysis;
    OptText full_report;
    OptText prompt_version;
    OptText generated_at;
    OptInt credits_used;
    std::string analysis_type = "standard";
    OptText continuity_errors;
    bool deep_recommended = false;
    OptText show_tell_instances;
    OptText on_the_nose_dialogue;
    OptText pacing_map;
    OptText thematic_analysis;
    OptText dead_weight_scenes;
    OptText pov_breaks;
};

// An analysis job the service was asked for (and charged) whose result is not
// stored yet: a later run of the same manuscript, text version and type
// resumes it instead of submitting again.
struct AnalysisJob {
    std::string manuscript_id;
    OptText version_hash;
    std::string analysis_type;
    std::string job_id;
    bool replaces = false;  // its result replaces the stored analyses of its type
    std::string submitted_at;
};

// A run's reservation of one analysis of a manuscript and type, made before
// its submission leaves and gone once the job's id is kept or its result
// stored: other runs wait for it instead of submitting, and a reservation
// whose run ended without the job's id is settled by recovering the result
// or by repeating the submission with the same key and body.
struct AnalysisReservation {
    std::string manuscript_id;
    OptText version_hash;
    std::string analysis_type;
    std::string idempotency_key;
    bool replaces = false;
    std::string request_json;  // the submission's body, sent again as it was
    std::string reserved_at;
    std::string owner;       // the run settling it, by the name of its lock file
    std::string claimed_at;  // when that run took it
};

// The session tokens as the interface receives them.
struct AuthStateInfo {
    OptText access_token;
    OptText id_token;
};

}  // namespace pelmora
