// One table of fields per record: each field's name (its column in the store
// and its key in the JSON form) and the member that holds it, in the order of
// both. The column list, the row reader and the INSERT (db/record_rows.hpp)
// and the JSON form (record_json.cpp) all follow from these tables, so a new
// field is added here and in its struct, and its column in db/schema.hpp.
#pragma once

#include <string_view>
#include <tuple>

#include "models/records.hpp"

namespace pelmora {

template <typename Record, typename Value>
struct Field {
    std::string_view name;
    Value Record::*member;
    // What a SELECT reads in place of the bare column, where a store written
    // by an earlier version may hold NULL ("COALESCE(name, default)").
    std::string_view select = {};
    // A stored value of another type reads as false instead of failing the
    // whole record (flags the service sent that are worth less than the row).
    bool false_unless_integer = false;
};

// `table`: where the record is stored; empty for records that are read from
// joins and aggregates only.
template <typename Record>
struct RecordFields;

template <>
struct RecordFields<Manuscript> {
    static constexpr std::string_view table = "manuscripts";
    static constexpr std::tuple fields{
        Field{"id", &Manuscript::id},
        Field{"title", &Manuscript::title},
        Field{"author", &Manuscript::author},
        Field{"file_path", &Manuscript::file_path},
        Field{"file_format", &Manuscript::file_format},
        Field{"word_count", &Manuscript::word_count},
        Field{"language_code", &Manuscript::language_code},
        Field{"version_hash", &Manuscript::version_hash},
        Field{"imported_at", &Manuscript::imported_at},
        Field{"last_modified_at", &Manuscript::last_modified_at},
        Field{"narrative_perspective", &Manuscript::narrative_perspective},
        Field{"narrator_name", &Manuscript::narrator_name},
    };
};

template <>
struct RecordFields<Scene> {
    static constexpr std::string_view table = "scenes";
    static constexpr std::tuple fields{
        Field{"id", &Scene::id},
        Field{"manuscript_id", &Scene::manuscript_id},
        Field{"chapter_number", &Scene::chapter_number},
        Field{"scene_number", &Scene::scene_number},
        Field{"position", &Scene::position},
        Field{"title", &Scene::title},
        Field{"content_preview", &Scene::content_preview},
        Field{"word_count", &Scene::word_count},
        Field{"location", &Scene::location},
        Field{"timeline_marker", &Scene::timeline_marker},
        Field{"synopsis", &Scene::synopsis},
    };
};

template <>
struct RecordFields<Character> {
    static constexpr std::string_view table = "characters";
    static constexpr std::tuple fields{
        Field{"id", &Character::id},
        Field{"manuscript_id", &Character::manuscript_id},
        Field{"canonical_name", &Character::canonical_name},
        Field{"aliases", &Character::aliases},
        Field{"archetype", &Character::archetype},
        Field{"first_scene_id", &Character::first_scene_id},
        Field{"last_scene_id", &Character::last_scene_id},
        Field{"total_appearances", &Character::total_appearances},
        Field{"extracted_at", &Character::extracted_at},
        Field{"confidence", &Character::confidence},
        Field{"nlp_verified", &Character::nlp_verified},
        Field{"context_snippets", &Character::context_snippets},
    };
};

template <>
struct RecordFields<SceneCharacter> {
    static constexpr std::string_view table = {};
    static constexpr std::tuple fields{
        Field{"scene_id", &SceneCharacter::scene_id},
        Field{"character_id", &SceneCharacter::character_id},
        Field{"canonical_name", &SceneCharacter::canonical_name},
    };
};

template <>
struct RecordFields<CharacterConnection> {
    static constexpr std::string_view table = {};
    static constexpr std::tuple fields{
        Field{"character_id_a", &CharacterConnection::character_id_a},
        Field{"character_id_b", &CharacterConnection::character_id_b},
        Field{"shared_scene_count", &CharacterConnection::shared_scene_count},
    };
};

template <>
struct RecordFields<AnalysisCache> {
    static constexpr std::string_view table = "analysis_cache";
    static constexpr std::tuple fields{
        Field{"id", &AnalysisCache::id},
        Field{"manuscript_id", &AnalysisCache::manuscript_id},
        Field{"version_hash", &AnalysisCache::version_hash},
        Field{"character_analyses", &AnalysisCache::character_analyses},
        Field{"timeline_analysis", &AnalysisCache::timeline_analysis},
        Field{"dialogue_analysis", &AnalysisCache::dialogue_analysis},
        Field{"plot_thread_analysis", &AnalysisCache::plot_thread_analysis},
        Field{"full_report", &AnalysisCache::full_report},
        Field{"prompt_version", &AnalysisCache::prompt_version},
        Field{"generated_at", &AnalysisCache::generated_at},
        Field{"credits_used", &AnalysisCache::credits_used},
        Field{"analysis_type", &AnalysisCache::analysis_type, "COALESCE(analysis_type, 'standard')"},
        Field{"continuity_errors", &AnalysisCache::continuity_errors},
        Field{"deep_recommended", &AnalysisCache::deep_recommended, "COALESCE(deep_recommended, 0)", true},
        Field{"show_tell_instances", &AnalysisCache::show_tell_instances},
        Field{"on_the_nose_dialogue", &AnalysisCache::on_the_nose_dialogue},
        Field{"pacing_map", &AnalysisCache::pacing_map},
        Field{"thematic_analysis", &AnalysisCache::thematic_analysis},
        Field{"dead_weight_scenes", &AnalysisCache::dead_weight_scenes},
        Field{"pov_breaks", &AnalysisCache::pov_breaks},
    };
};

template <>
struct RecordFields<AnalysisJob> {
    static constexpr std::string_view table = "analysis_jobs";
    static constexpr std::tuple fields{
        Field{"manuscript_id", &AnalysisJob::manuscript_id},
        Field{"version_hash", &AnalysisJob::version_hash},
        Field{"analysis_type", &AnalysisJob::analysis_type},
        Field{"job_id", &AnalysisJob::job_id},
        Field{"replaces", &AnalysisJob::replaces},
        Field{"submitted_at", &AnalysisJob::submitted_at},
    };
};

template <>
struct RecordFields<AnalysisReservation> {
    static constexpr std::string_view table = "analysis_reservations";
    static constexpr std::tuple fields{
        Field{"manuscript_id", &AnalysisReservation::manuscript_id},
        Field{"version_hash", &AnalysisReservation::version_hash},
        Field{"analysis_type", &AnalysisReservation::analysis_type},
        Field{"idempotency_key", &AnalysisReservation::idempotency_key},
        Field{"replaces", &AnalysisReservation::replaces},
        Field{"request_json", &AnalysisReservation::request_json},
        Field{"reserved_at", &AnalysisReservation::reserved_at},
        Field{"owner", &AnalysisReservation::owner},
        Field{"claimed_at", &AnalysisReservation::claimed_at},
    };
};

template <>
struct RecordFields<AuthStateInfo> {
    static constexpr std::string_view table = {};
    static constexpr std::tuple fields{
        Field{"access_token", &AuthStateInfo::access_token},
        Field{"id_token", &AuthStateInfo::id_token},
    };
};

// Calls `visit(field, index)` for each field of `Record`, in order.
template <typename Record, typename Visit>
constexpr void for_each_field(Visit&& visit) {
    std::apply(
        [&](const auto&... field) {
            int index = 0;
            (visit(field, index++), ...);
        },
        RecordFields<Record>::fields);
}

}  // namespace pelmora
