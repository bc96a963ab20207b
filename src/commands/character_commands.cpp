#include "commands/character_commands.hpp"

#include "commands/not_implemented.hpp"

namespace pelmora {

Expected<std::vector<Scene>> get_scenes(DbState&, AuthStateWrapper&, const std::string&) {
    return not_implemented("get_scenes");
}
Expected<std::vector<Character>> get_characters(DbState&, AuthStateWrapper&, const std::string&) {
    return not_implemented("get_characters");
}
Expected<std::vector<SceneCharacter>> get_scene_characters(DbState&, AuthStateWrapper&, const std::string&) {
    return not_implemented("get_scene_characters");
}
Expected<std::vector<CharacterConnection>> get_character_connections(DbState&, AuthStateWrapper&,
                                                                     const std::string&) {
    return not_implemented("get_character_connections");
}
Expected<Character> add_character(const AppHandle&, DbState&, AuthStateWrapper&, const std::string&,
                                  const std::string&, const std::optional<std::string>&) {
    return not_implemented("add_character");
}
Expected<void> delete_character(DbState&, AuthStateWrapper&, const std::string&) {
    return not_implemented("delete_character");
}
Expected<void> merge_characters(DbState&, AuthStateWrapper&, const std::string&, const std::string&) {
    return not_implemented("merge_characters");
}
Expected<void> approve_character(DbState&, AuthStateWrapper&, const std::string&) {
    return not_implemented("approve_character");
}

}  // namespace pelmora
