// The archive is opened by descriptor (open + zip_fdopen) so that the file is
// opened exactly once. libzip decodes stored, Deflate and bzip2 members
// itself; the raw bytes of the other methods go to our own decoders, which
// are checked against the entry's sizes and CRC as libzip checks its own.
#include "parser/docx/zip_member.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <lzma.h>
#include <zip.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "common/lossy_utf8.hpp"
#include "parser/docx/decompression_limits.hpp"
#include "parser/docx/deflate64.hpp"
#include "parser/docx/member_decoders.hpp"

namespace pelmora::parser::docx {
namespace {

constexpr int kMethodZstandard = 93;  // not named by this libzip
constexpr size_t kReadChunkBytes = 1 << 16;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using MemberFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

std::string libzip_message(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    return message;
}

Error not_found(const std::string& member_name, const std::string& why) {
    return make_error(fmt::format("{} not found: {}", member_name, why));
}

Error unreadable(const std::string& member_name, const std::string& why) {
    return make_error(fmt::format("{} cannot be read: {}", member_name, why));
}

// Refuses sizes that only a damaged file or a decompression bomb declares.
std::optional<Error> check_declared_sizes(const std::string& member_name, const zip_stat_t& stat, uint64_t file_size) {
    constexpr uint64_t kMiB = 1 << 20;
    if (stat.size > kMaxMemberBytes) {
        return make_error(fmt::format("{} is too large: it expands to {} MiB, more than the {} MiB a manuscript may have",
                                      member_name, stat.size / kMiB, kMaxMemberBytes / kMiB));
    }
    if (stat.comp_size > file_size) return unreadable(member_name, "the archive is damaged (truncated entry)");
    if (stat.size > kExpansionCheckFromBytes && stat.size / kMaxExpansionRatio > stat.comp_size) {
        return make_error(fmt::format(
            "{} is not a usable manuscript: {} bytes expanding to {} MiB is what a decompression bomb looks like",
            member_name, stat.comp_size, stat.size / kMiB));
    }
    return std::nullopt;
}

// Reads up to `limit` + 1 bytes so that a member longer than declared shows.
Expected<std::string> read_all(zip_file_t* file, uint64_t limit, uint64_t expected_capacity,
                               const std::string& member_name) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(expected_capacity));
    while (true) {
        const size_t old_size = bytes.size();
        const uint64_t wanted = std::min<uint64_t>(kReadChunkBytes, limit + 1 - old_size);
        bytes.resize(old_size + wanted);
        const zip_int64_t got = zip_fread(file, bytes.data() + old_size, wanted);
        if (got < 0) return unreadable(member_name, zip_file_strerror(file));
        bytes.resize(old_size + static_cast<size_t>(got));
        if (bytes.size() > limit) return unreadable(member_name, "its data is longer than its declared size");
        if (got == 0) break;
    }
    return bytes;
}

Expected<std::string> decode_raw(int method, std::string_view raw, uint64_t expected_size) {
    switch (method) {
        case ZIP_CM_DEFLATE64: return inflate64(raw, expected_size);
        case ZIP_CM_LZMA: return decode_zip_lzma(raw, expected_size);
        case ZIP_CM_XZ: return decode_xz(raw, expected_size);
        default: return decode_zstd(raw, expected_size);
    }
}

Expected<std::string> read_member(zip_t* archive, zip_uint64_t index, const zip_stat_t& stat,
                                  const std::string& member_name) {
    const int method = stat.comp_method;
    const bool raw_method = method == ZIP_CM_DEFLATE64 || method == ZIP_CM_LZMA || method == ZIP_CM_XZ ||
                            method == kMethodZstandard;
    if (!raw_method) {
        MemberFile file(zip_fopen_index(archive, index, 0), zip_fclose);
        if (!file) return not_found(member_name, zip_strerror(archive));
        const uint64_t capacity = std::min<uint64_t>(stat.size, stat.comp_size * kMaxExpansionRatio + kReadChunkBytes);
        return read_all(file.get(), stat.size, capacity, member_name);
    }
    MemberFile file(zip_fopen_index(archive, index, ZIP_FL_COMPRESSED), zip_fclose);
    if (!file) return not_found(member_name, zip_strerror(archive));
    auto raw = read_all(file.get(), stat.comp_size, stat.comp_size, member_name);
    if (!raw) return raw.error();
    auto decoded = decode_raw(method, *raw, stat.size);
    if (!decoded) return unreadable(member_name, decoded.error().message);
    const uint32_t crc = lzma_crc32(reinterpret_cast<const uint8_t*>(decoded->data()), decoded->size(), 0);
    if (crc != stat.crc) return unreadable(member_name, libzip_message(ZIP_ER_CRC));
    return decoded;
}

}  // namespace

Expected<std::string> read_zip_member(const std::string& archive_path, const std::string& member_name) {
    // Opened without blocking, so a FIFO or device under a .docx name cannot
    // hold the import (and every command queued behind it); only a regular
    // file is read.
    const int descriptor = ::open(archive_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return make_error(fmt::format("{}: {}", to_lossy_utf8(archive_path), std::strerror(errno)));
    }
    struct stat file_info {};
    const bool stated = ::fstat(descriptor, &file_info) == 0;
    if (!stated || !S_ISREG(file_info.st_mode)) {
        const int error_code = !stated ? errno : S_ISDIR(file_info.st_mode) ? EISDIR : EINVAL;
        ::close(descriptor);
        return make_error(fmt::format("{}: {}", to_lossy_utf8(archive_path), std::strerror(error_code)));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    int open_error = 0;
    // libzip owns the descriptor once zip_fdopen succeeds.
    Archive archive(zip_fdopen(descriptor, 0, &open_error), zip_discard);
    if (!archive) {
        ::close(descriptor);
        return make_error(libzip_message(open_error));
    }

    const zip_int64_t index = zip_name_locate(archive.get(), member_name.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) return not_found(member_name, zip_strerror(archive.get()));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        return not_found(member_name, zip_strerror(archive.get()));
    }
    // Checked before any raw read: the raw path would otherwise hand
    // ciphertext to a decoder. No password is ever supplied.
    if (stat.encryption_method != ZIP_EM_NONE) return not_found(member_name, libzip_message(ZIP_ER_NOPASSWD));
    if (auto refused = check_declared_sizes(member_name, stat, static_cast<uint64_t>(file_info.st_size))) {
        return *refused;
    }
    return read_member(archive.get(), static_cast<zip_uint64_t>(index), stat, member_name);
}

}  // namespace pelmora::parser::docx
