#include "models/record_json.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

#include "common/json_text.hpp"

namespace pelmora {
namespace {

using Json = nlohmann::ordered_json;

Json optional_value(const OptText& text) { return text ? Json(*text) : Json(nullptr); }
Json optional_value(const OptInt& number) { return number ? Json(*number) : Json(nullptr); }
Json finite_or_null(double number) { return std::isfinite(number) ? Json(number) : Json(nullptr); }

}  // namespace

std::string to_json(const Manuscript& r) {
    Json json;
    json["id"] = r.id;
    json["title"] = r.title;
    json["author"] = optional_value(r.author);
    json["file_path"] = optional_value(r.file_path);
    json["file_format"] = optional_value(r.file_format);
    json["word_count"] = optional_value(r.word_count);
    json["language_code"] = optional_value(r.language_code);
    json["version_hash"] = optional_value(r.version_hash);
    json["imported_at"] = optional_value(r.imported_at);
    json["last_modified_at"] = optional_value(r.last_modified_at);
    json["narrative_perspective"] = optional_value(r.narrative_perspective);
    json["narrator_name"] = optional_value(r.narrator_name);
    return write_json(json);
}

std::string to_json(const Scene& r) {
    Json json;
    json["id"] = r.id;
    json["manuscript_id"] = r.manuscript_id;
    json["chapter_number"] = optional_value(r.chapter_number);
    json["scene_number"] = optional_value(r.scene_number);
    json["position"] = optional_value(r.position);
    json["title"] = optional_value(r.title);
    json["content_preview"] = optional_value(r.content_preview);
    json["word_count"] = optional_value(r.word_count);
    json["location"] = optional_value(r.location);
    json["timeline_marker"] = optional_value(r.timeline_marker);
    json["synopsis"] = optional_value(r.synopsis);
    return write_json(json);
}

std::string to_json(const Character& r) {
    Json json;
    json["id"] = r.id;
    json["manuscript_id"] = r.manuscript_id;
    json["canonical_name"] = r.canonical_name;
    json["aliases"] = optional_value(r.aliases);
    json["archetype"] = optional_value(r.archetype);
    json["first_scene_id"] = optional_value(r.first_scene_id);
    json["last_scene_id"] = optional_value(r.last_scene_id);
    json["total_appearances"] = optional_value(r.total_appearances);
    json["extracted_at"] = optional_value(r.extracted_at);
    json["confidence"] = finite_or_null(r.confidence);
    json["nlp_verified"] = r.nlp_verified;
    json["context_snippets"] = optional_value(r.context_snippets);
    return write_json(json);
}

std::string to_json(const SceneCharacter& r) {
    Json json;
    json["scene_id"] = r.scene_id;
    json["character_id"] = r.character_id;
    json["canonical_name"] = r.canonical_name;
    return write_json(json);
}

std::string to_json(const CharacterConnection& r) {
    Json json;
    json["character_id_a"] = r.character_id_a;
    json["character_id_b"] = r.character_id_b;
    json["shared_scene_count"] = r.shared_scene_count;
    return write_json(json);
}

std::string to_json(const AnalysisCache& r) {
    Json json;
    json["id"] = r.id;
    json["manuscript_id"] = r.manuscript_id;
    json["version_hash"] = optional_value(r.version_hash);
    json["character_analyses"] = optional_value(r.character_analyses);
    json["timeline_analysis"] = optional_value(r.timeline_analysis);
    json["dialogue_analysis"] = optional_value(r.dialogue_analysis);
    json["plot_thread_analysis"] = optional_value(r.plot_thread_analysis);
    json["full_report"] = optional_value(r.full_report);
    json["prompt_version"] = optional_value(r.prompt_version);
    json["generated_at"] = optional_value(r.generated_at);
    json["credits_used"] = optional_value(r.credits_used);
    json["analysis_type"] = r.analysis_type;
    json["continuity_errors"] = optional_value(r.continuity_errors);
    json["deep_recommended"] = r.deep_recommended;
    json["show_tell_instances"] = optional_value(r.show_tell_instances);
    json["on_the_nose_dialogue"] = optional_value(r.on_the_nose_dialogue);
    json["pacing_map"] = optional_value(r.pacing_map);
    json["thematic_analysis"] = optional_value(r.thematic_analysis);
    json["dead_weight_scenes"] = optional_value(r.dead_weight_scenes);
    json["pov_breaks"] = optional_value(r.pov_breaks);
    return write_json(json);
}

std::string to_json(const AnalysisJob& r) {
    Json json;
    json["manuscript_id"] = r.manuscript_id;
    json["version_hash"] = optional_value(r.version_hash);
    json["analysis_type"] = r.analysis_type;
    json["job_id"] = r.job_id;
    json["replaces"] = r.replaces;
    json["submitted_at"] = r.submitted_at;
    return write_json(json);
}

std::string to_json(const AuthStateInfo& r) {
    Json json;
    json["access_token"] = optional_value(r.access_token);
    json["id_token"] = optional_value(r.id_token);
    return write_json(json);
}

std::string to_json(int64_t number) { return Json(number).dump(); }

std::string to_json(const std::string& text) { return write_json(Json(text)); }

}  // namespace pelmora
