// Random version-4 UUIDs in lower-case hyphenated form, the identifiers of
// manuscripts, scenes, characters and stored analyses.
#pragma once

#include <string>

namespace pelmora {

std::string new_uuid_v4();

}  // namespace pelmora
