/*
 * Turns the package's size caps into a SizeLimit for one read, with a text's allowance computed
 * from the running total, so it must be asked for anew after every spend.
 */
#include "parser/scrivener/package_limits.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/lossy_utf8.hpp"

namespace pelmora::parser::scrivener {
namespace {

constexpr uint64_t kMiB = 1ull << 20;

// Rounded up, so that a file just past a limit never reads as equal to it.
uint64_t whole_mib(uint64_t bytes) { return (bytes + kMiB - 1) / kMiB; }

SizeLimit per_file_limit(uint64_t max_bytes, const char* what) {
    // Captured by copy, as the function outlives this call; `what` stays a bare pointer, so pass
    // string literals.
    return SizeLimit{max_bytes, [max_bytes, what](const std::string& path, uint64_t size) {
                         return fmt::format("{} is too large to import: {} MiB, more than the {} MiB {} may have",
                                            to_lossy_utf8(path), whole_mib(size), whole_mib(max_bytes), what);
                     }};
}

}  // namespace

SizeLimit PackageTextBudget::binder_limit() const {
    return per_file_limit(limits_.binder_bytes, "a Scrivener binder file");
}

SizeLimit PackageTextBudget::text_limit() const {
    // The min keeps the subtraction from wrapping: an overspent budget leaves 0.
    const uint64_t left = limits_.package_text_bytes - std::min(spent_, limits_.package_text_bytes);
    // By default, 192 MiB spent leaves 64 and the text's own cap applies; 200 spent leaves 56, so
    // the total is blamed.
    if (left >= limits_.text_file_bytes) {
        return per_file_limit(limits_.text_file_bytes, "one text of a Scrivener project");
    }
    return SizeLimit{left, [total = limits_.package_text_bytes](const std::string& path, uint64_t) {
                         return fmt::format(
                             "{} cannot be imported: with it the project's texts pass {} MiB, more than a "
                             "manuscript may have",
                             to_lossy_utf8(path), whole_mib(total));
                     }};
}

}  // namespace pelmora::parser::scrivener
