// How far a member of a Word package may expand. A manuscript's main part is
// a few dozen MiB at most; anything past these limits is a damaged file or a
// decompression bomb, and is refused before or while decoding, never after.
#pragma once

#include <cstdint>

namespace pelmora::parser::docx {

inline constexpr uint64_t kMaxMemberBytes = 256ull << 20;
// Word's XML compresses about ten to one; a hundred times more than that on
// a large member marks a bomb. Small members are exempt.
inline constexpr uint64_t kMaxExpansionRatio = 200;
inline constexpr uint64_t kExpansionCheckFromBytes = 16ull << 20;
// What the XZ and LZMA decoders may allocate (a 64 MiB dictionary fits).
inline constexpr uint64_t kMaxDecoderMemoryBytes = 128ull << 20;
// Zstandard frames may ask for windows up to 2^27 bytes (128 MiB).
inline constexpr int kMaxZstdWindowLog = 27;

}  // namespace pelmora::parser::docx
