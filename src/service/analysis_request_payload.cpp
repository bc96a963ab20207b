/*
 * Turns an analysis request held in plain structs into one JSON text. Small builders each make the
 * object for a manuscript, character or scene, and write_analysis_request nests them in one
 * document. The ordered JSON type keeps keys as they were inserted, so moving an assignment
 * changes the text written.
 */
#include "service/analysis_request_payload.hpp"

#include "common/json_text.hpp"

#include <nlohmann/json.hpp>

namespace pelmora::service {
namespace {

using OrderedJson = nlohmann::ordered_json;

// An empty optional adds no key, not even a null. A present value is written whatever it holds: a
// word_count of 0 gives "word_count":0.
template <typename Value>
void put_if_present(OrderedJson& object, const char* key, const std::optional<Value>& value) {
    if (value) object[key] = *value;
}

OrderedJson manuscript_json(const AnalysisManuscriptPayload& manuscript) {
    OrderedJson object = OrderedJson::object();
    object["title"] = manuscript.title;
    put_if_present(object, "author", manuscript.author);
    object["language"] = manuscript.language;
    put_if_present(object, "word_count", manuscript.word_count);
    put_if_present(object, "version_hash", manuscript.version_hash);
    put_if_present(object, "narrative_perspective", manuscript.narrative_perspective);
    put_if_present(object, "narrator_name", manuscript.narrator_name);
    return object;
}

OrderedJson character_json(const AnalysisCharacterPayload& character) {
    OrderedJson object = OrderedJson::object();
    object["name"] = character.name;
    if (character.aliases) object["aliases"] = OrderedJson(*character.aliases);
    object["total_appearances"] = character.total_appearances;
    return object;
}

OrderedJson scene_json(const AnalysisScenePayload& scene) {
    OrderedJson object = OrderedJson::object();
    object["chapter"] = scene.chapter;
    put_if_present(object, "scene_number", scene.scene_number);
    object["position"] = scene.position;
    put_if_present(object, "title", scene.title);
    put_if_present(object, "word_count", scene.word_count);
    put_if_present(object, "synopsis", scene.synopsis);
    // Written even when no character is in the scene, as [], unlike the optional members around
    // it.
    object["characters"] = OrderedJson(scene.characters);
    // A plain string has no absent state, so emptiness stands for it here, whereas a present but
    // empty title is still written.
    if (!scene.content.empty()) object["content"] = scene.content;
    return object;
}

}  // namespace

std::string write_analysis_request(const AnalysisRequestPayload& payload) {
    OrderedJson document = OrderedJson::object();
    document["manuscript"] = manuscript_json(payload.manuscript);
    // Set before the loop so that a request without characters still carries "characters":[]
    // instead of lacking the key.
    document["characters"] = OrderedJson::array();
    for (const auto& character : payload.characters) document["characters"].push_back(character_json(character));
    document["scenes"] = OrderedJson::array();
    for (const auto& scene : payload.scenes) document["scenes"].push_back(scene_json(scene));
    return write_json(document);
}

}  // namespace pelmora::service
