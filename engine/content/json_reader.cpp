/*
 * Decodes one JSON text into Json values by recursive descent, refusing anything outside a strict
 * grammar. Reader walks the text by byte offset: each *_at method reads one construct from a given
 * offset and leaves pos_ just after it, and its caller resumes from pos_. Syntax faults throw
 * JsonSyntaxError with a character-based line and column, and a repeated key throws
 * JsonDuplicateKey. When a JsonPositions is given, path_ holds the key and index path of the value
 * being read and is extended and cut back around each member and element. A forward-only
 * PositionCounter turns each recorded offset into a line and column.
 */
#include "engine/content/json_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/text/utf8.h"

namespace korven::content {
namespace {

// The top-level container is depth 1, so 512 nested brackets are read and the 513th faults before
// any deeper recursion.
constexpr int kMaxDepth = 512;

// Only the four white-space characters JSON allows; other control characters and Unicode spaces
// are not skipped.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns -1 for anything that is not a hex digit, which hex4 turns into a fault.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns byte offsets, met in increasing order, into lines and columns in one pass over the text.
class PositionCounter {
  public:
    explicit PositionCounter(std::string_view text) : text_(text) {}

    TextPosition at(size_t byte_pos) {
        for (; byte_ < byte_pos && byte_ < text_.size(); ++byte_) {
            if (text::is_continuation_byte(text_[byte_])) continue;
            ++chars_;
            if (text_[byte_] == '\n') {
                ++line_;
                line_start_ = chars_;
            }
        }
        return {line_, chars_ - line_start_ + 1};
    }

  private:
    std::string_view text_;
    size_t byte_ = 0, chars_ = 0, line_ = 1, line_start_ = 0;
};

class Reader {
  public:
    Reader(std::string_view text, JsonPositions* positions)
        : text_(text), positions_(positions), counter_(text) {
        // Recorded paths start with the root set on positions, so several documents can share one
        // JsonPositions.
        if (positions_ != nullptr) path_ = positions_->root();
    }

    Json document() {
        // A value must follow any leading white space. After it only white space may remain, or
        // "Extra data" is reported at the first other character.
        size_t pos = skip_space(0);
        Json value = value_at(pos, 0);
        pos = skip_space(pos_);
        if (pos != text_.size()) fault("Extra data", pos);
        return value;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;  // the position just after the last value read
    JsonPositions* positions_;
    PositionCounter counter_;
    std::string path_;  // the path of the value being read, when positions are kept

    // Records the place of the member or element `part` of the current value and makes it the
    // current path; returns the length to cut the path back to afterwards.
    size_t enter(std::string_view part, size_t byte_pos) {
        const size_t back = path_.size();
        JsonPositions::append(path_, part);
        positions_->add(path_, counter_.at(byte_pos));
        return back;
    }

    // Counts from the start of the text instead of using counter_. A fault can name a place the
    // counter has already passed, such as the opening quote of an unterminated string, and the
    // counter only moves forward.
    [[noreturn]] void fault(const std::string& what, size_t byte_pos) const {
        // Positions are reported in characters, as a reader of the text counts them.
        size_t chars = 0, line = 1, line_start_chars = 0;
        for (size_t i = 0; i < byte_pos && i < text_.size(); ++i) {
            if (text::is_continuation_byte(text_[i])) continue;
            ++chars;
            if (text_[i] == '\n') {
                ++line;
                line_start_chars = chars;
            }
        }
        size_t column = chars - line_start_chars + 1;
        throw JsonSyntaxError(what + ": line " + std::to_string(line) + " column " +
                              std::to_string(column) + " (char " + std::to_string(chars) + ")");
    }

    size_t skip_space(size_t pos) const {
        while (pos < text_.size() && is_space(text_[pos]))
            ++pos;
        return pos;
    }

    bool starts_with(size_t pos, std::string_view word) const {
        return text_.substr(pos, word.size()) == word;
    }

    // Dispatches on the first character. depth is that of the enclosing container, and object_at
    // and array_at receive depth + 1. A letter that does not begin an accepted word, and a '-' not
    // followed by Infinity, fall through to number_at, which reports "Expecting value" when no
    // digit follows.
    Json value_at(size_t pos, int depth) {
        if (pos >= text_.size()) fault("Expecting value", pos);
        char c = text_[pos];
        switch (c) {
            case '"': {
                std::string s = string_at(pos + 1);
                return Json(std::move(s));
            }
            case '{':
                return object_at(pos + 1, depth + 1);
            case '[':
                return array_at(pos + 1, depth + 1);
            case 'n':
                if (starts_with(pos, "null")) return literal(pos, 4, Json());
                break;
            case 't':
                if (starts_with(pos, "true")) return literal(pos, 4, Json(true));
                break;
            case 'f':
                if (starts_with(pos, "false")) return literal(pos, 5, Json(false));
                break;
            // Besides null, true and false, the words NaN, Infinity and -Infinity are accepted and
            // become double values.
            case 'N':
                if (starts_with(pos, "NaN"))
                    return literal(pos, 3, Json(std::numeric_limits<double>::quiet_NaN()));
                break;
            case 'I':
                if (starts_with(pos, "Infinity"))
                    return literal(pos, 8, Json(std::numeric_limits<double>::infinity()));
                break;
            case '-':
                if (starts_with(pos, "-Infinity"))
                    return literal(pos, 9, Json(-std::numeric_limits<double>::infinity()));
                break;
            default:
                break;
        }
        return number_at(pos);
    }

    // Only the word itself is consumed; the character after it is left to the caller, so in
    // "truex" the value is true and the x is then refused as extra data or a missing delimiter.
    Json literal(size_t pos, size_t length, Json value) {
        pos_ = pos + length;
        return value;
    }

    // An optional minus, then either a single 0 or a digit 1-9 followed by more digits. So "01"
    // reads as 0 and leaves "1" for the caller to refuse.
    Json number_at(size_t start) {
        size_t pos = start;
        const size_t n = text_.size();
        if (pos < n && text_[pos] == '-') ++pos;
        if (pos < n && text_[pos] == '0') {
            ++pos;
        } else if (pos < n && text_[pos] >= '1' && text_[pos] <= '9') {
            while (pos < n && text_[pos] >= '0' && text_[pos] <= '9')
                ++pos;
        } else {
            fault("Expecting value", start);
        }
        bool integral = true;
        // A '.' is taken only when a digit follows it; in "1." the number is 1 and pos_ stops at
        // the dot.
        if (pos + 1 < n && text_[pos] == '.' && text_[pos + 1] >= '0' && text_[pos + 1] <= '9') {
            integral = false;
            pos += 2;
            while (pos < n && text_[pos] >= '0' && text_[pos] <= '9')
                ++pos;
        }
        // An exponent is taken only when it has at least one digit after the optional sign; "2e"
        // reads as 2 and leaves the e.
        if (pos < n && (text_[pos] == 'e' || text_[pos] == 'E')) {
            size_t e = pos + 1;
            if (e < n && (text_[e] == '+' || text_[e] == '-')) ++e;
            if (e < n && text_[e] >= '0' && text_[e] <= '9') {
                integral = false;
                while (e < n && text_[e] >= '0' && text_[e] <= '9')
                    ++e;
                pos = e;
            }
        }
        pos_ = pos;
        std::string_view digits = text_.substr(start, pos - start);
        // Whole numbers are tried as int64 first, then as uint64 for larger positive ones such as
        // 18446744073709551615. Anything still out of range, like -9223372036854775809, and every
        // number with a fraction or exponent goes to strtod. So 1e5 becomes the double 100000.0,
        // not an integer.
        if (integral) {
            std::int64_t value = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (ec == std::errc() && end == digits.data() + digits.size()) return Json(value);
            std::uint64_t big = 0;
            auto [uend, uec] = std::from_chars(digits.data(), digits.data() + digits.size(), big);
            if (uec == std::errc() && uend == digits.data() + digits.size()) return Json(big);
        }
        return Json(std::strtod(std::string(digits).c_str(), nullptr));
    }

    // Reads a string whose opening quote stands just before `pos`.
    std::string string_at(size_t pos) {
        // begin is the opening quote, which every unterminated-string fault points to.
        const size_t begin = pos - 1;
        const size_t n = text_.size();
        std::string out;
        while (true) {
            size_t next = pos;
            // Scans a run of plain characters up to a quote or backslash and appends the run in
            // one piece. A raw control character (0x00-0x1F) faults, so a newline inside a string
            // must be written as \n.
            while (next < n) {
                char c = text_[next];
                if (c == '"' || c == '\\') break;
                if (static_cast<unsigned char>(c) <= 0x1F)
                    fault("Invalid control character at", next);
                ++next;
            }
            if (next >= n) fault("Unterminated string starting at", begin);
            out.append(text_.substr(pos, next - pos));
            if (text_[next] == '"') {
                pos_ = next + 1;
                return out;
            }
            // An escape.
            if (next + 1 >= n) fault("Unterminated string starting at", begin);
            char esc = text_[next + 1];
            if (esc != 'u') {
                char decoded = 0;
                switch (esc) {
                    case '"':
                        decoded = '"';
                        break;
                    case '\\':
                        decoded = '\\';
                        break;
                    case '/':
                        decoded = '/';
                        break;
                    case 'b':
                        decoded = '\b';
                        break;
                    case 'f':
                        decoded = '\f';
                        break;
                    case 'n':
                        decoded = '\n';
                        break;
                    case 'r':
                        decoded = '\r';
                        break;
                    case 't':
                        decoded = '\t';
                        break;
                    default:
                        fault("Invalid \\escape", next);
                }
                out += decoded;
                pos = next + 2;
                continue;
            }
            // hex4 checks that all four digits exist and are hex; pos then skips the six
            // characters of the escape.
            char32_t cp = hex4(next);
            pos = next + 6;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (pos + 1 < n && text_[pos] == '\\' && text_[pos + 1] == 'u') {
                    char32_t low = hex4(pos);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        pos += 6;
                    } else {
                        fault("Lone surrogate in \\uXXXX escape", next);
                    }
                } else {
                    fault("Lone surrogate in \\uXXXX escape", next);
                }
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                // A low half without its high half cannot be stored as text.
                fault("Lone surrogate in \\uXXXX escape", next);
            }
            // The code point is written into out as UTF-8.
            text::append_utf8(out, cp);
        }
    }

    // The four hex digits of the \u escape whose backslash is at `backslash`.
    char32_t hex4(size_t backslash) const {
        if (backslash + 6 > text_.size()) fault("Invalid \\uXXXX escape", backslash);
        char32_t cp = 0;
        for (size_t i = backslash + 2; i < backslash + 6; ++i) {
            int h = hex_value(text_[i]);
            if (h < 0) fault("Invalid \\uXXXX escape", backslash);
            cp = (cp << 4) | static_cast<char32_t>(h);
        }
        return cp;
    }

    void check_depth(int depth, size_t pos) const {
        if (depth > kMaxDepth) fault("Maximum nesting depth exceeded", pos);
    }

    // Members and elements are gathered in a buffer kept for each depth and moved into a value
    // of their exact size once complete: no value is grown a step at a time, and the buffers'
    // storage serves every object and array of the document.
    // (A deque: a deeper level's new buffer leaves the shallower ones where they are.)
    std::deque<std::vector<std::pair<std::string, Json>>> member_buffers_;
    std::deque<std::vector<Json>> element_buffers_;

    template <typename Buffers>
    static auto& buffer_at(Buffers& buffers, int depth) {
        // The deque grows the first time a depth is reached; later calls at the same depth reuse
        // that buffer's storage after clearing it.
        if (buffers.size() <= static_cast<size_t>(depth)) buffers.resize(depth + 1);
        auto& buffer = buffers[depth];
        buffer.clear();
        return buffer;
    }

    Json object_at(size_t pos, int depth) {
        // The fault points at the opening brace, one before pos.
        check_depth(depth, pos - 1);
        // This depth's buffer may hold what an earlier sibling left, so buffer_at clears it.
        // Nested values use deeper buffers and never touch this one while members are read.
        auto& pairs = buffer_at(member_buffers_, depth);
        pos = skip_space(pos);
        const size_t n = text_.size();
        if (pos >= n || text_[pos] != '}') {
            while (true) {
                if (pos >= n || text_[pos] != '"')
                    fault("Expecting property name enclosed in double quotes", pos);
                const size_t key_pos = pos;
                std::string key = string_at(pos + 1);
                pos = skip_space(pos_);
                if (pos >= n || text_[pos] != ':') fault("Expecting ':' delimiter", pos);
                pos = skip_space(pos + 1);
                size_t back = 0;
                // The place recorded is the key's opening quote. The path is cut back after the
                // value, so the next member starts again from this object's path.
                if (positions_ != nullptr) back = enter(key, key_pos);
                // Passes this object's own depth; value_at adds one only when the member is itself
                // a container.
                Json value = value_at(pos, depth);
                if (positions_ != nullptr) path_.resize(back);
                pairs.emplace_back(std::move(key), std::move(value));
                pos = skip_space(pos_);
                if (pos < n && text_[pos] == '}') break;
                if (pos >= n || text_[pos] != ',') fault("Expecting ',' delimiter", pos);
                // A trailing-comma fault points at the comma, not at the brace after it.
                size_t comma = pos;
                pos = skip_space(pos + 1);
                if (pos < n && text_[pos] == '}')
                    fault("Illegal trailing comma before end of object", comma);
            }
        }
        // pos is at the closing brace here.
        pos_ = pos + 1;
        // Checked once the object is complete, so an object's fault is reported in file order.
        reject_repeated_keys(pairs);
        // Members are appended straight into the object's storage, without the map's own search
        // for each key. reject_repeated_keys above is what keeps keys unique, so it must run
        // before this.
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(pairs.size());
        for (auto& [key, value] : pairs)
            members.emplace_back(std::move(key), std::move(value));
        // Drops the moved-from entries but keeps the capacity for the next object at this depth.
        pairs.clear();
        return object;
    }

    static void reject_repeated_keys(const std::vector<std::pair<std::string, Json>>& pairs) {
        // A small object is checked by comparing each key with every earlier one, with no set to
        // build; from 12 members a hash set is used. Either way, the key reported is the first
        // that repeats an earlier one, so {a, b, a} reports a.
        if (pairs.size() < 12) {
            for (size_t i = 1; i < pairs.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (pairs[i].first == pairs[j].first) throw JsonDuplicateKey(pairs[i].first);
            return;
        }
        // The set holds views into pairs, which stays unchanged while the set is in use.
        std::unordered_set<std::string_view> seen;
        seen.reserve(pairs.size());
        for (const auto& pair : pairs)
            if (!seen.insert(pair.first).second) throw JsonDuplicateKey(pair.first);
    }

    Json array_at(size_t pos, int depth) {
        check_depth(depth, pos - 1);
        auto& elements = buffer_at(element_buffers_, depth);
        pos = skip_space(pos);
        const size_t n = text_.size();
        if (pos >= n || text_[pos] != ']') {
            while (true) {
                if (positions_ == nullptr) {
                    elements.push_back(value_at(pos, depth));
                } else {
                    // The index comes from the count before the push, so the first element is "0".
                    // The place recorded is where the element's value begins.
                    const size_t back = enter(std::to_string(elements.size()), pos);
                    elements.push_back(value_at(pos, depth));
                    path_.resize(back);
                }
                pos = skip_space(pos_);
                if (pos < n && text_[pos] == ']') break;
                if (pos >= n || text_[pos] != ',') fault("Expecting ',' delimiter", pos);
                size_t comma = pos;
                pos = skip_space(pos + 1);
                if (pos < n && text_[pos] == ']')
                    fault("Illegal trailing comma before end of array", comma);
            }
        }
        pos_ = pos + 1;
        // The elements are moved, not copied, into an array of exactly their count.
        Json array(Json::array_t(std::make_move_iterator(elements.begin()),
                                 std::make_move_iterator(elements.end())));
        elements.clear();
        return array;
    }
};

}  // namespace

// Joins parts the same way the reader extends path_, so a path built here matches a recorded one.
std::string JsonPositions::path(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts)
        append(joined, part);
    return joined;
}

// nullptr when no key or element was recorded at that path.
const TextPosition* JsonPositions::find(const std::string& path) const {
    auto it = places_.find(path);
    return it == places_.end() ? nullptr : &it->second;
}

Json parse_json_document(std::string_view text, JsonPositions* positions) {
    // A leading UTF-8 byte-order mark is refused with a fixed message in the same form as other
    // syntax faults.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        throw JsonSyntaxError(
            "Unexpected UTF-8 BOM (decode using utf-8-sig): line 1 column 1 (char 0)");
    }
    // Each call uses a fresh Reader, so nothing carries over between documents except what
    // positions records.
    return Reader(text, positions).document();
}

}  // namespace korven::content
