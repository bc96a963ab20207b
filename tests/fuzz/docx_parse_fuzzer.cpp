// libFuzzer target for the Word reader. The first bytes choose what the
// input is, so that mutations reach every layer:
//   "PK..."  a whole archive;
//   "<..."   the main part's XML, stored in a valid archive;
//   other    raw member data for one of our own decoders (Deflate64, LZMA,
//            Zstandard, XZ, by the first byte), in a valid archive.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "parser/docx/docx_reader.hpp"
#include "parser/docx_fixture.hpp"

namespace fixture = pelmora::testing::docx_fixture;

namespace {

std::string archive_for(std::string_view input) {
    if (input.substr(0, 2) == "PK") return std::string(input);
    if (!input.empty() && input.front() == '<') {
        return fixture::zip_bytes({fixture::member(fixture::kMainPart, input, 0)});
    }
    static constexpr uint16_t kMethods[] = {9, 14, 93, 95};
    const uint16_t method = input.empty() ? 9 : kMethods[static_cast<uint8_t>(input.front()) % 4];
    const std::string_view data = input.empty() ? input : input.substr(1);
    fixture::RawMember member{fixture::kMainPart, std::string(data), method, 2, 0, data.size() * 8 + 64};
    return fixture::zip_bytes({member});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string archive = archive_for(std::string_view(reinterpret_cast<const char*>(data), size));
    // An in-memory file, so the reader opens a real path without touching disk.
    const int descriptor = memfd_create("docx-fuzz", MFD_CLOEXEC);
    if (descriptor < 0) return 0;
    if (write(descriptor, archive.data(), archive.size()) == static_cast<ssize_t>(archive.size())) {
        const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
        auto result = pelmora::parser::docx::parse(path);
        if (result) {
            // Touch everything so the sanitizers see any bad memory in it.
            size_t total = result->full_text.size();
            for (const auto& scene : result->scenes) total += scene.content.size() + scene.word_count;
            if (total == SIZE_MAX) abort();
        }
    }
    close(descriptor);
    return 0;
}
