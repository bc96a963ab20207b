// Every compression method a Word package may use for its main part, and
// decompression bombs, which must fail before they cost time or memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <random>
#include <string>

#include "parser/docx/docx_reader.hpp"
#include "parser/docx_fixture.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::parser::docx {
namespace {

namespace fixture = testing::docx_fixture;

// Text with long-range repeats: a 40 KiB stretch said twice (a distance past
// Deflate's 32 KiB window) and a 70,000-letter run (longer than Deflate's 258
// byte matches), so Deflate64's own codes are used.
std::string sample_text() {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated with
    // identical text.
    std::mt19937 random(7);
    static const char* kWords[] = {"the", "storm", "came", "over", "harbour", "and", "Mara", "watched", "lights"};
    std::string stretch;
    // The loop stops at the first length of at least 40,960 bytes, so the stretch may run over by
    // part of a word and its separator.
    while (stretch.size() < 40 * 1024) {
        stretch += kWords[random() % 9];
        stretch += random() % 11 == 0 ? ". " : " ";
    }
    return stretch + std::string(70'000, 'a') + " " + stretch + "end";
}

// Two headings with one paragraph each should parse into two scenes. The whole sample is a single
// paragraph, so the first scene's content can be compared with it directly.
std::string sample_document(const std::string& text) {
    return fixture::document_of({{"Chapter 1", "Heading1"}, {text}, {"Chapter 2", "Heading1"}, {"Short."}});
}

// The second scene comes after the long text, so finding it shows that decoding went on to the
// end. The ASSERT lines guard the indexing below them; they leave only this helper, and the
// caller's loop continues with the next method.
void expect_sample(const Expected<parser::ParsedManuscript>& result, const std::string& text, const std::string& name) {
    ASSERT_TRUE(result) << name << ": " << result.error().message;
    ASSERT_EQ(result->scenes.size(), 2u) << name;
    EXPECT_EQ(result->scenes[0].content, text) << name;
    EXPECT_EQ(result->scenes[1].chapter_number, 2u) << name;
}

// The shell's exit status is 0 only when it finds the program; its output is discarded.
bool has_7z() { return std::system("command -v 7z > /dev/null 2>&1") == 0; }

// The document is the same for each method, so a failure in only some of them points to their
// decoding and not to the parser.
TEST(DocxCompression, EachMethodWeWriteOurselves) {
    const std::string text = sample_text();
    const std::string xml = sample_document(text);
    struct Case {
        const char* name;
        uint16_t method;
    };
    const Case cases[] = {{"stored", 0}, {"Deflate", 8}, {"bzip2", 12}, {"LZMA", 14}, {"Zstandard", 93}, {"XZ", 95}};
    for (const auto& test_case : cases) {
        testing::TempDir dir;
        const auto path = dir.path() / "Novel.docx";
        fixture::write_file(path, fixture::zip_bytes({fixture::member(fixture::kMainPart, xml, test_case.method)}));
        expect_sample(parse(path.string()), text, test_case.name);
    }
}

// Deflate64 (and LZMA without our own encoder) as 7-Zip writes them.
TEST(DocxCompression, MethodsWrittenBy7Zip) {
    if (!has_7z()) GTEST_SKIP() << "7z is not installed (Debian package p7zip-full); Deflate64 is not checked";
    const std::string text = sample_text();
    const std::string xml = sample_document(text);
    for (const char* method : {"Deflate64", "LZMA", "Deflate"}) {
        testing::TempDir dir;
        std::filesystem::create_directories(dir.path() / "word");
        // The file is laid out under the name it must have in the package, because 7z stores the
        // path as given on the command line.
        fixture::write_file(dir.path() / fixture::kMainPart, xml);
        // The cd makes that stored name relative to the temporary folder. The folder's path stands
        // in single quotes, so it must not contain one.
        const std::string command = "cd '" + dir.path().string() + "' && 7z a -tzip -mm=" + method +
                                    " Novel.docx word/document.xml > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << method;
        expect_sample(parse((dir.path() / "Novel.docx").string()), text, method);

        // One flipped byte in the middle of the data must not go unnoticed.
        if (std::string(method) != "Deflate64") continue;
        std::string archive;
        {
            // The inner block closes the file before the damaged copy is written. Binary mode
            // keeps the bytes as they are.
            std::ifstream file(dir.path() / "Novel.docx", std::ios::binary);
            archive.assign(std::istreambuf_iterator<char>(file), {});
        }
        // A ZIP archive has a short header in front and its directory at the end, so a third of
        // the way in lies compressed data. XOR with a nonzero value is certain to change the byte.
        archive[archive.size() / 3] ^= 0x5A;
        fixture::write_file(dir.path() / "Damaged.docx", archive);
        auto damaged = parse((dir.path() / "Damaged.docx").string());
        ASSERT_FALSE(damaged);
        // Only the start of the message is fixed, since the changed byte decides whether the
        // decoder or a later check notices first.
        EXPECT_TRUE(damaged.error().message.starts_with("word/document.xml cannot be read: ")) << damaged.error().message;
    }
}

// ---- Decompression bombs ----

// Raw Deflate of `mebibytes` MiB of zeros, built from one flushed 1 MiB chunk
// repeated (each chunk starts afresh, so the copies form a valid stream).
fixture::RawMember deflated_zeros(uint64_t mebibytes, uint64_t declared_size) {
    const std::string zeros(1 << 20, '\0');
    z_stream stream{};
    // Negative window bits select raw Deflate without a zlib header or trailer, the form that ZIP
    // members use.
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string chunk(deflateBound(&stream, zeros.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    // A full flush ends on a byte boundary and drops the history, so no later data refers back
    // across it. It also sets no final-block mark, which lets another copy follow.
    deflate(&stream, Z_FULL_FLUSH);
    chunk.resize(stream.total_out);
    deflateEnd(&stream);

    // The declared size is the caller's and need not be true: one case passes 16 KiB for 1 GiB of
    // data.
    fixture::RawMember member{fixture::kMainPart, {}, 8, 0, 0, declared_size};
    const uLong chunk_crc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    uLong crc = 0;
    for (uint64_t index = 0; index < mebibytes; ++index) {
        member.data += chunk;
        // Combining takes two checksums and the second part's length, so the checksum of 1 GiB
        // comes from 1024 short steps without that data ever existing in memory.
        crc = crc32_combine(crc, chunk_crc, static_cast<z_off_t>(zeros.size()));
    }
    // The explicit length keeps the zero byte, at which a plain C string would end. Without this
    // block the stream would have no end, because the chunks contain no final block.
    member.data += std::string("\x03\x00", 2);  // a final, empty fixed-Huffman block
    member.crc = static_cast<uint32_t>(crc);
    return member;
}

// Zstandard frames may follow one another; 1024 frames of 1 MiB of zeros.
fixture::RawMember zstd_zeros(uint64_t mebibytes, uint64_t declared_size) {
    // The frame is compressed once and then copied. Unlike deflated_zeros, no checksum is
    // computed, so this member suits only cases that are refused before one matters.
    const std::string frame = fixture::zstd(std::string(1 << 20, '\0'));
    fixture::RawMember member{fixture::kMainPart, {}, 93, 0, 0, declared_size};
    for (uint64_t index = 0; index < mebibytes; ++index) member.data += frame;
    return member;
}

// This is the highest resident size so far, not current use, and it never falls. Linux reports it
// in KiB.
long peak_memory_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(DocxCompression, DecompressionBombsFailFastInLittleMemory) {
    constexpr uint64_t kGiB = 1ull << 30;
    struct Case {
        const char* name;
        fixture::RawMember member;
        std::string expected_error;
    };
    // The cases reach different checks. A declared 1024 MiB exceeds the 256 MiB limit outright; a
    // declared 16 KiB passes it and is caught once the output grows longer; 200 MiB is honest and
    // within the limit, so only its ratio to the compressed size gives it away.
    const Case cases[] = {
        {"1 GiB of Deflate declared as such", deflated_zeros(1024, kGiB),
         "word/document.xml is too large: it expands to 1024 MiB, more than the 256 MiB a manuscript may have"},
        {"1 GiB of Deflate declared as 16 KiB", deflated_zeros(1024, 16 * 1024),
         "word/document.xml cannot be read: its data is longer than its declared size"},
        {"1 GiB of Zstandard declared as 16 KiB", zstd_zeros(1024, 16 * 1024),
         "word/document.xml cannot be read: the Zstandard data is damaged: it is longer than its declared size"},
        {"200 MiB from a few hundred KiB", deflated_zeros(200, 200ull << 20), ""},
    };
    // Taken after the table is built, so the memory spent on making the archives is not counted.
    // The growth allowed below is 64 * 1024 KiB, or 64 MiB, well under the 200 MiB that even the
    // smallest case expands to.
    const long peak_before_kib = peak_memory_kib();
    for (const auto& test_case : cases) {
        testing::TempDir dir;
        const auto path = dir.path() / "Bomb.docx";
        fixture::write_file(path, fixture::zip_bytes({test_case.member}));
        auto result = parse(path.string());
        ASSERT_FALSE(result) << test_case.name;
        // An empty expected error marks the case whose message includes the compressed size, which
        // is known only once the member has been built.
        if (test_case.expected_error.empty()) {
            EXPECT_EQ(result.error().message,
                      "word/document.xml is not a usable manuscript: " + std::to_string(test_case.member.data.size()) +
                          " bytes expanding to 200 MiB is what a decompression bomb looks like")
                << test_case.name;
        } else {
            EXPECT_EQ(result.error().message, test_case.expected_error) << test_case.name;
        }
    }
    // Nothing near the declared sizes was ever allocated.
    EXPECT_LT(peak_memory_kib() - peak_before_kib, 64 * 1024);
}

}  // namespace
}  // namespace pelmora::parser::docx
