// What the import hands to the character extractor: one entry per scene, in
// manuscript order.
#pragma once

#include <string>

namespace pelmora::extractor {

struct SceneInput {
    std::string id;    // copied into the results
    std::string text;  // the scene's plain text
};

}  // namespace pelmora::extractor
