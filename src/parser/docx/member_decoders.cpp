// liblzma and libzstd behind one bounded-output contract. The output grows by
// chunks (a forged declared size cannot make us allocate it up front), and one
// byte of room past the declared size tells "longer than declared" apart.
#include "parser/docx/member_decoders.hpp"

#include <lzma.h>
#include <zstd.h>

#include <fmt/format.h>

#include <algorithm>

#include "parser/docx/decompression_limits.hpp"

namespace pelmora::parser::docx {
namespace {

constexpr size_t kChunkBytes = 1 << 20;

class BoundedOutput {
public:
    explicit BoundedOutput(uint64_t expected_size) : limit_(expected_size + 1) {}

    // Room for the next write, or empty when the limit is reached.
    std::pair<uint8_t*, size_t> room() {
        if (used_ == buffer_.size()) {
            const uint64_t grown = std::min<uint64_t>(buffer_.size() + kChunkBytes, limit_);
            buffer_.resize(static_cast<size_t>(grown));
        }
        return {reinterpret_cast<uint8_t*>(buffer_.data()) + used_, buffer_.size() - used_};
    }
    void commit(size_t written) { used_ += written; }
    bool overflowed() const { return used_ >= limit_; }
    uint64_t size() const { return used_; }

    std::string take() && {
        buffer_.resize(used_);
        return std::move(buffer_);
    }

private:
    uint64_t limit_;
    std::string buffer_;
    size_t used_ = 0;
};

Error decoder_error(const char* method, const std::string& problem) {
    return make_error(fmt::format("the {} data is damaged: {}", method, problem));
}

Expected<std::string> finish(BoundedOutput&& output, uint64_t expected_size, const char* method) {
    if (output.overflowed()) return decoder_error(method, "it is longer than its declared size");
    if (output.size() != expected_size) return decoder_error(method, "it is shorter than its declared size");
    return std::move(output).take();
}

const char* lzma_problem(lzma_ret status) {
    switch (status) {
        case LZMA_MEM_ERROR: return "out of memory";
        case LZMA_MEMLIMIT_ERROR: return "it needs more memory than a manuscript may use";
        case LZMA_FORMAT_ERROR: return "unknown format";
        case LZMA_OPTIONS_ERROR: return "unsupported options";
        case LZMA_DATA_ERROR: return "corrupt data";
        case LZMA_BUF_ERROR: return "the data ends early";
        default: return "decoder error";
    }
}

struct LzmaStream {
    lzma_stream stream = LZMA_STREAM_INIT;
    ~LzmaStream() { lzma_end(&stream); }
};

// Feeds `input` to an initialised liblzma decoder until it reports the end.
Expected<std::string> run_lzma(LzmaStream& lzma, std::string_view input, uint64_t expected_size, const char* method) {
    BoundedOutput output(expected_size);
    lzma.stream.next_in = reinterpret_cast<const uint8_t*>(input.data());
    lzma.stream.avail_in = input.size();
    while (true) {
        auto [room, room_size] = output.room();
        if (room_size == 0) break;
        lzma.stream.next_out = room;
        lzma.stream.avail_out = room_size;
        const lzma_ret status = lzma_code(&lzma.stream, LZMA_FINISH);
        output.commit(room_size - lzma.stream.avail_out);
        if (status == LZMA_STREAM_END) break;
        if (status != LZMA_OK && !(status == LZMA_BUF_ERROR && lzma.stream.avail_out == 0)) {
            return decoder_error(method, lzma_problem(status));
        }
    }
    return finish(std::move(output), expected_size, method);
}

}  // namespace

// ZIP's LZMA member: a 2-byte encoder version, a 2-byte properties length,
// the 5 LZMA properties, then raw LZMA data with or without an end marker.
Expected<std::string> decode_zip_lzma(std::string_view raw, uint64_t expected_size) {
    static constexpr const char* kMethod = "LZMA";
    if (raw.size() < 9) return decoder_error(kMethod, "the header is missing");
    const auto* bytes = reinterpret_cast<const uint8_t*>(raw.data());
    const size_t properties_size = bytes[2] | (bytes[3] << 8);
    if (properties_size != 5) return decoder_error(kMethod, "unsupported properties");
    // Rebuilt as an .lzma stream, whose header carries the known size.
    std::string alone;
    alone.reserve(raw.size() + 4);
    alone.append(raw.substr(4, 5));
    for (int index = 0; index < 8; ++index) alone.push_back(static_cast<char>(expected_size >> (8 * index)));
    alone.append(raw.substr(9));

    LzmaStream lzma;
    if (lzma_alone_decoder(&lzma.stream, kMaxDecoderMemoryBytes) != LZMA_OK) {
        return decoder_error(kMethod, "the decoder cannot start");
    }
    return run_lzma(lzma, alone, expected_size, kMethod);
}

Expected<std::string> decode_xz(std::string_view raw, uint64_t expected_size) {
    LzmaStream lzma;
    if (lzma_stream_decoder(&lzma.stream, kMaxDecoderMemoryBytes, 0) != LZMA_OK) {
        return decoder_error("XZ", "the decoder cannot start");
    }
    return run_lzma(lzma, raw, expected_size, "XZ");
}

Expected<std::string> decode_zstd(std::string_view raw, uint64_t expected_size) {
    static constexpr const char* kMethod = "Zstandard";
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!context) return decoder_error(kMethod, "out of memory");
    ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, kMaxZstdWindowLog);
    BoundedOutput output(expected_size);
    ZSTD_inBuffer input{raw.data(), raw.size(), 0};
    size_t last_status = 1;
    while (true) {
        auto [room, room_size] = output.room();
        if (room_size == 0) break;
        ZSTD_outBuffer out{room, room_size, 0};
        last_status = ZSTD_decompressStream(context.get(), &out, &input);
        output.commit(out.pos);
        if (ZSTD_isError(last_status)) return decoder_error(kMethod, ZSTD_getErrorName(last_status));
        // Done when every frame is complete and all input is used.
        if (last_status == 0 && input.pos == input.size) break;
        // No progress possible: the input ended inside a frame.
        if (input.pos == input.size && out.pos < out.size) return decoder_error(kMethod, "the data ends early");
    }
    return finish(std::move(output), expected_size, kMethod);
}

}  // namespace pelmora::parser::docx
