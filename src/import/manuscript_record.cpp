/*
 * Builds the manuscript row in one pass over the parsed file; whatever reads the full text comes
 * first, because that text is freed midway.
 */
#include "import/manuscript_record.hpp"

#include <cstdint>

#include "common/sha256.hpp"
#include "common/uuid.hpp"
#include "extractor/language_detection.hpp"
#include "extractor/narrative_perspective.hpp"

namespace pelmora::import {

Manuscript manuscript_record(parser::ParsedManuscript& parsed, const std::string& now) {
    Manuscript m;
    m.version_hash = sha256_hex(parsed.full_text);
    m.language_code = extractor::detect_language(parsed.full_text);
    m.narrative_perspective = extractor::detect_narrative_perspective(parsed.full_text, m.language_code);
    // Swapping with an empty temporary gives the buffer back, which clear() need not do; the
    // caller's full_text is empty from here on.
    std::string().swap(parsed.full_text);
    m.imported_at = now;
    m.last_modified_at = now;
    m.id = new_uuid_v4();
    int64_t word_count = 0;
    for (const auto& scene : parsed.scenes) word_count += scene.word_count;
    m.word_count = word_count;
    m.title = parsed.title;
    m.author = parsed.author;
    m.file_format = parsed.file_format;
    return m;
}

}  // namespace pelmora::import
