// The RTF scan: group depth, a skip state for destinations that hold no
// prose, and the few control words that shape plain text.
#include "parser/rtf/rtf_text.hpp"

#include <unicode/utf.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/percent_encoding.hpp"
#include "common/unicode_text.hpp"
#include "parser/rtf/code_page_decoder.hpp"

namespace pelmora::parser::rtf {
namespace {

// How many fallback characters follow a \uN escape when no \ucN says.
constexpr int64_t kDefaultFallbackCount = 1;
constexpr UChar32 kNoBreakSpace = 0x00A0;
constexpr UChar32 kSoftHyphen = 0x00AD;
constexpr UChar32 kNonBreakingHyphen = 0x2011;

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Destinations whose text is not prose: document properties, pictures,
// running heads, footnotes, tables of fonts, colours and styles, and
// Scrivener's inline annotations.
bool is_skipped_destination(std::string_view name) {
    static constexpr std::string_view kNames[] = {"info",     "pict",     "header",     "footer",    "fonttbl",
                                                  "colortbl", "footnote", "stylesheet", "Scrv_annot"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// A signed decimal clamped to what an int64 holds; nothing when there is no digit.
struct Parameter {
    bool present = false;
    int64_t value = 0;
};

class Scanner {
public:
    explicit Scanner(std::string_view input) : input_(input) { out_.reserve(input.size() / 2); }

    std::string run() {
        while (pos_ < input_.size()) step();
        bytes_.flush_into(out_);
        return std::move(out_);
    }

private:
    void step() {
        const char c = input_[pos_];
        if (c == '{') {
            open_group();
            return;
        }
        if (c == '}') {
            close_group();
            return;
        }
        if (c == '\r' || c == '\n') {
            ++pos_;
            return;
        }
        if (skipping_) {
            // An escaped brace or backslash inside a skipped group is no delimiter.
            if (c == '\\' && pos_ + 1 < input_.size()) {
                pos_ += 1 + char_length_at(pos_ + 1);
            } else {
                ++pos_;
            }
            return;
        }
        if (pending_fallback_ > 0) {
            skip_fallback_unit();
            --pending_fallback_;
            return;
        }
        if (c == '\\') {
            read_escape();
            return;
        }
        copy_text_run();
    }

    void open_group() {
        ++depth_;
        // \ucN holds for the group it is written in, so each group starts
        // with its parent's count and the parent's comes back at its end.
        saved_fallback_counts_.push_back(fallback_count_);
        pending_fallback_ = 0;
        ++pos_;
    }

    void close_group() {
        if (skipping_ && depth_ == skip_depth_) skipping_ = false;
        --depth_;
        if (!saved_fallback_counts_.empty()) {
            fallback_count_ = saved_fallback_counts_.back();
            saved_fallback_counts_.pop_back();
        }
        pending_fallback_ = 0;
        ++pos_;
    }

    void start_skipping() {
        skipping_ = true;
        skip_depth_ = depth_;
    }

    // Ordinary characters up to the next brace, backslash or line break, in one append.
    void copy_text_run() {
        size_t end = input_.find_first_of("{}\\\r\n", pos_);
        if (end == std::string_view::npos) end = input_.size();
        emit(input_.substr(pos_, end - pos_));
        pos_ = end;
    }

    // The byte length of the character at `offset` (one for a byte that starts none).
    size_t char_length_at(size_t offset) const {
        // A window of at most one character keeps the offsets small for ICU.
        const std::string_view window = input_.substr(offset, U8_MAX_LENGTH);
        int32_t next = 0;
        UChar32 ignored;
        U8_NEXT(reinterpret_cast<const uint8_t*>(window.data()), next, static_cast<int32_t>(window.size()), ignored);
        (void)ignored;
        return static_cast<size_t>(next);
    }

    void read_escape() {
        if (pos_ + 1 >= input_.size()) {
            pos_ = input_.size();
            return;
        }
        const char c = input_[pos_ + 1];
        switch (c) {
            case '\\':
            case '{':
            case '}':
                emit(std::string_view(&input_[pos_ + 1], 1));
                pos_ += 2;
                return;
            case '~':
                emit_code_point(kNoBreakSpace);
                pos_ += 2;
                return;
            case '-':
                emit_code_point(kSoftHyphen);
                pos_ += 2;
                return;
            case '_':
                emit_code_point(kNonBreakingHyphen);
                pos_ += 2;
                return;
            case '\n':
            case '\r':
                // A backslash before a line break is \par: how macOS ends every paragraph.
                emit("\n");
                pos_ += 2;
                return;
            case '\'':
                read_hex_escape();
                return;
            case '*':
                start_skipping();
                pos_ += 2;
                return;
            default:
                break;
        }
        if (c == 'u' && pos_ + 2 < input_.size() && (is_ascii_digit(input_[pos_ + 2]) || input_[pos_ + 2] == '-')) {
            read_unicode_escape();
            return;
        }
        read_control_word();
    }

    // Where the \'hh escape starting at `pos_` ends: after the two characters
    // that follow the apostrophe, or right after the apostrophe when fewer follow.
    size_t hex_escape_end() const {
        const size_t first = pos_ + 2;
        if (first >= input_.size()) return first;
        const size_t second = first + char_length_at(first);
        if (second >= input_.size()) return first;
        return second + char_length_at(second);
    }

    // \'hh: one byte in the document's code page. Anything but two
    // hexadecimal digits gives nothing, the two characters consumed.
    void read_hex_escape() {
        const size_t end = hex_escape_end();
        const bool has_two_bytes = end == pos_ + 4;
        const int high = has_two_bytes ? hex_digit_value(input_[pos_ + 2]) : -1;
        const int low = has_two_bytes ? hex_digit_value(input_[pos_ + 3]) : -1;
        pos_ = end;
        if (high < 0 || low < 0) return;
        bytes_.push_byte(static_cast<uint8_t>(high * 16 + low), out_);
        high_surrogate_ = kNone;
    }

    // \uN: a signed 16-bit value (negative ones are 65536 less), then the
    // writer's fallback characters for readers without Unicode, which are
    // skipped. A surrogate pair written as two escapes becomes one character.
    void read_unicode_escape() {
        size_t run_end = pos_ + 2;
        while (run_end < input_.size() && (is_ascii_digit(input_[run_end]) || input_[run_end] == '-')) ++run_end;
        const std::string_view run = input_.substr(pos_ + 2, run_end - pos_ - 2);
        pos_ = run_end;
        if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;
        pending_fallback_ = fallback_count_;

        const bool negative = run.front() == '-';
        const std::string_view digits = negative ? run.substr(1) : run;
        if (digits.empty() || digits.find('-') != std::string_view::npos || digits.size() > 10) return;
        int64_t value = 0;
        for (char digit : digits) value = value * 10 + (digit - '0');
        if (negative) value = -value;
        if (value < INT32_MIN || value > INT32_MAX) return;
        if (value < 0) value += 65536;
        if (value < 0 || value > 0x10FFFF) return;

        const auto code_point = static_cast<UChar32>(value);
        if (U_IS_LEAD(code_point)) {
            high_surrogate_ = code_point;
            return;
        }
        if (U_IS_TRAIL(code_point)) {
            if (high_surrogate_ != kNone) emit_code_point(U16_GET_SUPPLEMENTARY(high_surrogate_, code_point));
            high_surrogate_ = kNone;
            return;
        }
        emit_code_point(code_point);
    }

    // The name of a control word: ASCII letters, and for Scrivener's own
    // words ("Scrv_annot", "end_Scrv_annot") the underscores between them.
    std::string_view read_control_word_name(size_t start) const {
        size_t end = start;
        while (end < input_.size() && is_ascii_letter(input_[end])) ++end;
        const std::string_view letters = input_.substr(start, end - start);
        if ((letters == "Scrv" || letters == "end") && end < input_.size() && input_[end] == '_') {
            while (end < input_.size() && (is_ascii_letter(input_[end]) || input_[end] == '_')) ++end;
        }
        return input_.substr(start, end - start);
    }

    // An optional "-" or digit and the digits after it; then one delimiting space.
    Parameter read_parameter_and_space() {
        Parameter parameter;
        if (pos_ < input_.size() && (input_[pos_] == '-' || is_ascii_digit(input_[pos_]))) {
            const bool negative = input_[pos_] == '-';
            ++pos_;
            if (!negative) {
                parameter.present = true;
                parameter.value = input_[pos_ - 1] - '0';
            }
            while (pos_ < input_.size() && is_ascii_digit(input_[pos_])) {
                parameter.present = true;
                parameter.value = std::min<int64_t>(parameter.value * 10 + (input_[pos_] - '0'), INT32_MAX);
                ++pos_;
            }
            if (negative) parameter.value = -parameter.value;
        }
        if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;
        return parameter;
    }

    void read_control_word() {
        const std::string_view name = read_control_word_name(pos_ + 1);
        pos_ += 1 + name.size();
        const Parameter parameter = read_parameter_and_space();
        if (name == "par" || name == "line" || name == "page") {
            emit("\n");
        } else if (name == "tab") {
            emit("\t");
        } else if (is_skipped_destination(name)) {
            start_skipping();
        } else if (name == "uc" && parameter.present) {
            fallback_count_ = std::max<int64_t>(0, parameter.value);
        } else if (name == "ansicpg" && parameter.present) {
            bytes_.set_code_page(parameter.value, out_);
        }
    }

    // One fallback character after \uN: a control word or symbol, a \'hh
    // escape, or one plain character. Braces end the fallback before this.
    void skip_fallback_unit() {
        if (input_[pos_] != '\\') {
            pos_ += char_length_at(pos_);
            return;
        }
        if (pos_ + 1 >= input_.size()) {
            pos_ = input_.size();
            return;
        }
        const char c = input_[pos_ + 1];
        if (c == '\'') {
            pos_ = hex_escape_end();
            return;
        }
        if (is_ascii_letter(c)) {
            pos_ += 1 + read_control_word_name(pos_ + 1).size();
            (void)read_parameter_and_space();
            return;
        }
        // A control symbol; the character after the backslash may take several bytes.
        pos_ += 1 + char_length_at(pos_ + 1);
    }

    void emit(std::string_view text) {
        bytes_.flush_into(out_);
        high_surrogate_ = kNone;
        out_.append(text);
    }

    void emit_code_point(UChar32 code_point) {
        char buffer[U8_MAX_LENGTH];
        int32_t length = 0;
        UBool is_error = false;
        U8_APPEND(buffer, length, U8_MAX_LENGTH, code_point, is_error);
        if (!is_error) emit(std::string_view(buffer, static_cast<size_t>(length)));
    }

    static constexpr UChar32 kNone = -1;

    std::string_view input_;
    size_t pos_ = 0;
    std::string out_;
    int64_t depth_ = 0;
    bool skipping_ = false;
    int64_t skip_depth_ = 0;
    int64_t fallback_count_ = kDefaultFallbackCount;
    std::vector<int64_t> saved_fallback_counts_;
    int64_t pending_fallback_ = 0;
    UChar32 high_surrogate_ = kNone;
    CodePageDecoder bytes_;
};

// Lines trimmed, empty ones dropped except one between paragraphs, the whole trimmed.
std::string clean_up_lines(std::string_view scanned) {
    std::string result;
    result.reserve(scanned.size());
    bool previous_was_empty = false;
    size_t line_start = 0;
    while (line_start <= scanned.size()) {
        const size_t line_end = scanned.find('\n', line_start);
        const bool is_last = line_end == std::string_view::npos;
        const std::string_view line =
            scanned.substr(line_start, is_last ? std::string_view::npos : line_end - line_start);
        if (is_last && line.empty()) break;
        const std::string trimmed = trim_unicode(line);
        if (!trimmed.empty()) {
            result += trimmed;
            result += '\n';
            previous_was_empty = false;
        } else {
            if (!previous_was_empty) result += '\n';
            previous_was_empty = true;
        }
        if (is_last) break;
        line_start = line_end + 1;
    }
    return trim_unicode(result);
}

}  // namespace

std::string strip(std::string_view rtf_text) { return clean_up_lines(Scanner(rtf_text).run()); }

}  // namespace pelmora::parser::rtf
