// A canonical-Huffman inflater in the manner of zlib's "puff": simple and
// strict rather than fast, since Deflate64 members are rare. The whole output
// stays in memory, so it serves as the sliding window.
#include "parser/docx/deflate64.hpp"

#include <array>
#include <optional>

namespace pelmora::parser::docx {
namespace {

constexpr int kMaxCodeBits = 15;
constexpr int kLiteralLengthCodes = 288;
constexpr int kDistanceCodes = 32;

// Deflate64 differs from Deflate only in the last length code (16 extra bits
// on a base of 3 instead of the fixed 258) and in distance codes 30 and 31.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 3};
constexpr std::array<uint8_t, 29> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
constexpr std::array<uint32_t, 32> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,   193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::array<uint8_t, 32> kDistanceExtraBits = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,  6,
                                                        7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

// bits() takes from the bit buffer while bytes() reads straight from position_, so a caller that
// has read bits must call align_to_byte() before bytes().
class BitReader {
public:
    explicit BitReader(std::string_view input) : input_(input) {}

    // Takes `count` (at most 16) bits, least significant first; empty past the end of input.
    std::optional<uint32_t> bits(int count) {
        // Bytes are loaded only when too few bits are waiting, so fewer than 8 stay behind after a
        // successful call. A count of 0 reads nothing and gives 0, which symbols without extra
        // bits rely on.
        while (bit_count_ < count) {
            if (position_ == input_.size()) return std::nullopt;
            // Without the cast to uint8_t, a byte of 0x80 or more could be sign-extended over the
            // higher bits.
            bit_buffer_ |= static_cast<uint32_t>(static_cast<uint8_t>(input_[position_++])) << bit_count_;
            bit_count_ += 8;
        }
        const uint32_t value = bit_buffer_ & ((1u << count) - 1);
        bit_buffer_ >>= count;
        bit_count_ -= count;
        return value;
    }

    // Loses only the rest of the current byte, because bits() never leaves a whole unread byte in
    // the buffer.
    void align_to_byte() {
        bit_buffer_ = 0;
        bit_count_ = 0;
    }

    std::optional<std::string_view> bytes(size_t count) {
        if (input_.size() - position_ < count) return std::nullopt;
        auto slice = input_.substr(position_, count);
        position_ += count;
        return slice;
    }

private:
    std::string_view input_;
    size_t position_ = 0;
    uint32_t bit_buffer_ = 0;
    int bit_count_ = 0;
};

// Codes of one length are consecutive numbers, so counts and an ordered symbol list are enough to
// decode. Symbols are sorted by code length, then by number: lengths {2, 1, 2} for symbols 0, 1, 2
// give the list {1, 0, 2} and the codes 10, 0, 11.
struct HuffmanCode {
    std::array<uint16_t, kMaxCodeBits + 1> count_per_length{};
    std::array<uint16_t, kLiteralLengthCodes> symbols{};
};

// Builds the canonical code from code lengths. Returns how many codes are
// left unused: 0 for a complete code, negative when over-subscribed.
int build_code(HuffmanCode& code, const uint8_t* lengths, int symbol_count) {
    code.count_per_length.fill(0);
    for (int symbol = 0; symbol < symbol_count; ++symbol) ++code.count_per_length[lengths[symbol]];
    // A code with no symbols passes as complete, so a block of literals alone may have an empty
    // distance code. Decoding with such a code fails after 15 bits.
    if (code.count_per_length[0] == symbol_count) return 0;
    int left = 1;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        // Each further bit doubles the free codes, then this length uses some up. Lengths 1, 2, 2
        // leave 1, then 0; three one-bit codes give 2 - 3 = -1.
        left = (left << 1) - code.count_per_length[length];
        if (left < 0) return left;
    }
    std::array<uint16_t, kMaxCodeBits + 1> offsets{};
    for (int length = 1; length < kMaxCodeBits; ++length) {
        offsets[length + 1] = offsets[length] + code.count_per_length[length];
    }
    for (int symbol = 0; symbol < symbol_count; ++symbol) {
        if (lengths[symbol] != 0) code.symbols[offsets[lengths[symbol]]++] = static_cast<uint16_t>(symbol);
    }
    return left;
}

// Reads one symbol; empty on truncated input or a code the table lacks.
std::optional<int> decode_symbol(BitReader& reader, const HuffmanCode& code) {
    int value = 0, first = 0, index = 0;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        auto bit = reader.bits(1);
        if (!bit) return std::nullopt;
        value |= static_cast<int>(*bit);
        const int count = code.count_per_length[length];
        // The codes of this length start at `first`, and their symbols start at `index`. With
        // lengths {2, 1, 2} and the bits 1, 0: at length 1 the value 1 is past the only code, so
        // index becomes 1 and first 2; at length 2 the value 2 matches, and symbols[1] is symbol
        // 0.
        if (value - count < first) return code.symbols[index + (value - first)];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return std::nullopt;
}

// Each block method appends to output_ and returns nullptr, or a message that run() turns into the
// error. The bit position and the output carry over between blocks, so a match may copy from an
// earlier block.
class Inflater {
public:
    Inflater(std::string_view input, uint64_t expected_size) : reader_(input), expected_size_(expected_size) {
        // The declared size is not trusted for the reservation: 1000 bytes of input reserve at
        // most 69536 bytes, and the string grows beyond that only as data is really decoded.
        output_.reserve(static_cast<size_t>(std::min<uint64_t>(expected_size, input.size() * 4 + 65536)));
    }

    Expected<std::string> run() && {
        bool last_block = false;
        while (!last_block) {
            auto header = reader_.bits(3);
            if (!header) return damaged("the data ends early");
            last_block = (*header & 1) != 0;
            // The lowest bit marks the last block and the two above it give the type: a header of
            // 5 (binary 101) is a last block with dynamic codes.
            const uint32_t block_type = *header >> 1;
            const char* problem = block_type == 0   ? stored_block()
                                  : block_type == 1 ? fixed_block()
                                  : block_type == 2 ? dynamic_block()
                                                    : "an invalid block type";
            if (problem != nullptr) return damaged(problem);
        }
        // room_for() guards each append, so the output can only be too short here, never too long.
        if (output_.size() != expected_size_) return damaged("it is shorter than its declared size");
        return std::move(output_);
    }

private:
    static Error damaged(const char* problem) {
        return make_error(std::string("the Deflate64 data is damaged: ") + problem);
    }

    // Call this before each append; it is what stops the output at the declared size.
    bool room_for(uint64_t length) const { return output_.size() + length <= expected_size_; }

    const char* stored_block() {
        reader_.align_to_byte();
        auto header = reader_.bytes(4);
        if (!header) return "the data ends early";
        const auto* raw = reinterpret_cast<const uint8_t*>(header->data());
        const uint32_t length = raw[0] | (raw[1] << 8);
        const uint32_t complement = raw[2] | (raw[3] << 8);
        // The length is stored twice, the second time with its bits inverted: 5 goes with 0xFFFA.
        // A length of 0 is valid and adds nothing.
        if (length != (~complement & 0xFFFF)) return "a stored block's length check fails";
        if (!room_for(length)) return "it is longer than its declared size";
        auto data = reader_.bytes(length);
        if (!data) return "the data ends early";
        output_.append(*data);
        return nullptr;
    }

    const char* fixed_block() {
        static const auto fixed = [] {
            std::array<uint8_t, kLiteralLengthCodes + kDistanceCodes> lengths{};
            for (int symbol = 0; symbol < kLiteralLengthCodes; ++symbol) {
                // Symbols 286 and 287 have no meaning but need lengths here, because they take
                // part in the numbering of the 8-bit codes. compressed_block() refuses them if
                // they occur.
                lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
            }
            for (int symbol = 0; symbol < kDistanceCodes; ++symbol) lengths[kLiteralLengthCodes + symbol] = 5;
            std::pair<HuffmanCode, HuffmanCode> codes;
            build_code(codes.first, lengths.data(), kLiteralLengthCodes);
            build_code(codes.second, lengths.data() + kLiteralLengthCodes, kDistanceCodes);
            return codes;
        }();
        return compressed_block(fixed.first, fixed.second);
    }

    const char* dynamic_block() {
        static constexpr std::array<uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};
        // The three counts must be read in this order, as they follow each other in the stream.
        auto literal_count = reader_.bits(5), distance_count = reader_.bits(5), code_length_count = reader_.bits(4);
        if (!literal_count || !distance_count || !code_length_count) return "the data ends early";
        const int literals = static_cast<int>(*literal_count) + 257;
        const int distances = static_cast<int>(*distance_count) + 1;
        const int code_lengths = static_cast<int>(*code_length_count) + 4;
        if (literals > 286) return "too many length codes";

        std::array<uint8_t, 19> code_length_lengths{};
        for (int index = 0; index < code_lengths; ++index) {
            auto length = reader_.bits(3);
            if (!length) return "the data ends early";
            // Lengths arrive in kCodeLengthOrder, not by symbol; those not sent stay 0, meaning
            // the symbol is unused.
            code_length_lengths[kCodeLengthOrder[index]] = static_cast<uint8_t>(*length);
        }
        HuffmanCode code_length_code;
        if (build_code(code_length_code, code_length_lengths.data(), 19) != 0) return "an incomplete code-length code";

        std::array<uint8_t, kLiteralLengthCodes + kDistanceCodes> lengths{};
        int filled = 0;
        // Literal and distance lengths form one sequence, so a repeat may run across the boundary
        // between them. They are split only when the two codes are built.
        while (filled < literals + distances) {
            auto symbol = decode_symbol(reader_, code_length_code);
            if (!symbol) return "an invalid code-length symbol";
            if (*symbol < 16) {
                lengths[filled++] = static_cast<uint8_t>(*symbol);
                continue;
            }
            uint8_t repeated = 0;
            std::optional<uint32_t> extra;
            int repeat = 0;
            if (*symbol == 16) {
                if (filled == 0) return "a repeat with nothing to repeat";
                repeated = lengths[filled - 1];
                extra = reader_.bits(2);
                repeat = 3;
            } else if (*symbol == 17) {
                extra = reader_.bits(3);
                repeat = 3;
            } else {
                extra = reader_.bits(7);
                repeat = 11;
            }
            if (!extra) return "the data ends early";
            // The extra bits add to the smallest repeat: symbol 16 copies the previous length 3 to
            // 6 times, 17 writes 3 to 10 zeros and 18 writes 11 to 138.
            repeat += static_cast<int>(*extra);
            if (filled + repeat > literals + distances) return "too many code lengths";
            while (repeat-- > 0) lengths[filled++] = repeated;
        }
        // Symbol 256 is the only successful way out of compressed_block(), so a block without it
        // could never end properly.
        if (lengths[256] == 0) return "no end-of-block code";

        HuffmanCode literal_code, distance_code;
        const int literal_left = build_code(literal_code, lengths.data(), literals);
        // An incomplete code is allowed only when it is a single one-bit code.
        const auto is_single_bit_code = [](const HuffmanCode& code, int symbol_count) {
            return code.count_per_length[0] + code.count_per_length[1] == symbol_count;
        };
        if (literal_left < 0 || (literal_left > 0 && !is_single_bit_code(literal_code, literals))) {
            return "an invalid literal/length code";
        }
        const int distance_left = build_code(distance_code, lengths.data() + literals, distances);
        if (distance_left < 0 || (distance_left > 0 && !is_single_bit_code(distance_code, distances))) {
            return "an invalid distance code";
        }
        return compressed_block(literal_code, distance_code);
    }

    const char* compressed_block(const HuffmanCode& literal_code, const HuffmanCode& distance_code) {
        while (true) {
            auto symbol = decode_symbol(reader_, literal_code);
            if (!symbol) return "an invalid literal/length code";
            if (*symbol < 256) {
                if (!room_for(1)) return "it is longer than its declared size";
                output_.push_back(static_cast<char>(*symbol));
                continue;
            }
            if (*symbol == 256) return nullptr;
            const int length_index = *symbol - 257;
            // Length symbols start at 257. Symbol 265 has index 8, base 11 and one extra bit, so
            // it means 11 or 12; symbol 285 reaches 3 + 65535 = 65538.
            if (length_index >= static_cast<int>(kLengthBase.size())) return "an invalid length code";
            auto length_extra = reader_.bits(kLengthExtraBits[length_index]);
            if (!length_extra) return "the data ends early";
            const uint64_t length = kLengthBase[length_index] + *length_extra;

            auto distance_symbol = decode_symbol(reader_, distance_code);
            if (!distance_symbol) return "an invalid distance code";
            auto distance_extra = reader_.bits(kDistanceExtraBits[*distance_symbol]);
            if (!distance_extra) return "the data ends early";
            const uint64_t distance = kDistanceBase[*distance_symbol] + *distance_extra;
            // Distances count back from the end of the output and are at least 1. Without this
            // check the subtraction below would wrap around.
            if (distance > output_.size()) return "a distance reaches before the start";
            if (!room_for(length)) return "it is longer than its declared size";
            // Byte by byte: the copy may overlap what it is producing.
            size_t from = output_.size() - distance;
            // With distance 1 and length 5, the last byte is written five more times, each copy
            // reading the one before. `from` is an index, so it stays valid when the string
            // reallocates.
            for (uint64_t copied = 0; copied < length; ++copied) output_.push_back(output_[from++]);
        }
    }

    BitReader reader_;
    uint64_t expected_size_;
    std::string output_;
};

}  // namespace

Expected<std::string> inflate64(std::string_view compressed, uint64_t expected_size) {
    return Inflater(compressed, expected_size).run();
}

}  // namespace pelmora::parser::docx
