// How much a Scrivener package may hand the import. Real projects stay far
// below these: a binder of a few MiB, texts of tens of MiB of RTF in all. The
// caps keep a damaged or hostile package (a sparse file that claims
// gigabytes, say) from taking the machine's memory before anything fails.
#pragma once

#include <cstdint>

#include "parser/scrivener/package_folder.hpp"

namespace pelmora::parser::scrivener {

struct PackageLimits {
    uint64_t binder_bytes = 64ull << 20;
    uint64_t text_file_bytes = 64ull << 20;      // one content.rtf or synopsis.txt
    uint64_t package_text_bytes = 256ull << 20;  // every text read, together
};

// Tracks the texts read so far against the limits.
class PackageTextBudget {
public:
    explicit PackageTextBudget(const PackageLimits& limits) : limits_(limits) {}

    SizeLimit binder_limit() const;
    // The smaller of one text's limit and what the package has left.
    SizeLimit text_limit() const;
    void spend(uint64_t bytes) { spent_ += bytes; }

private:
    PackageLimits limits_;
    uint64_t spent_ = 0;
};

}  // namespace pelmora::parser::scrivener
