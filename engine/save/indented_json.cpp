/*
 * Writes a Json value as indented text by walking it recursively: value dispatches on type, and
 * objects and arrays put each member on a new line STEP spaces deeper, then close at the parent's
 * depth. Integers and pure-ASCII strings are spelled out directly. Anything else, such as strings
 * holding bytes above 0x7F, floats and the remaining types, is handed to the library's dump so its
 * spelling stays identical. A Writer only appends to the string it is given.
 */
#include "engine/save/indented_json.h"

#include <charconv>
#include <string_view>

namespace korven::save {
namespace {

constexpr int STEP = 2;

class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}

    void value(const Json& v, int indent) {
        switch (v.type()) {
            case Json::value_t::object:
                object(v.get_ref<const Json::object_t&>(), indent);
                return;
            case Json::value_t::array:
                array(v.get_ref<const Json::array_t&>(), indent);
                return;
            case Json::value_t::string:
                string(v.get_ref<const std::string&>());
                return;
            case Json::value_t::boolean:
                out_ += v.get<bool>() ? "true" : "false";
                return;
            case Json::value_t::number_integer:
                number(v.get<Json::number_integer_t>());
                return;
            case Json::value_t::number_unsigned:
                number(v.get<Json::number_unsigned_t>());
                return;
            case Json::value_t::null:
                out_ += "null";
                return;
            default:
                // Floats and the rest keep the general serializer's exact spelling.
                out_ += v.dump(STEP, ' ', true, Json::error_handler_t::replace);
                return;
        }
    }

  private:
    std::string& out_;

    void line_start(int indent) {
        out_ += '\n';
        out_.append(static_cast<size_t>(indent), ' ');
    }

    void object(const Json::object_t& members, int indent) {
        // Empty containers stay on one line with no newline inside, as dump writes them.
        if (members.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            // The comma goes before the next member's newline, so the last member has none.
            if (!first) out_ += ',';
            first = false;
            line_start(indent + STEP);
            string(key);
            out_ += ": ";
            value(member, indent + STEP);
        }
        // The closing brace returns to the parent's indentation: an object at indent 2 closes on a
        // line of two spaces.
        line_start(indent);
        out_ += '}';
    }

    void array(const Json::array_t& elements, int indent) {
        if (elements.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        bool first = true;
        for (const Json& element : elements) {
            if (!first) out_ += ',';
            first = false;
            line_start(indent + STEP);
            value(element, indent + STEP);
        }
        line_start(indent);
        out_ += ']';
    }

    template <typename Number>
    void number(Number n) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, n);
        (void)error;  // 24 characters hold any 64-bit integer
        out_.append(digits, end);
    }

    void string(std::string_view text) {
        for (const char c : text) {
            // One pass decides the route: a single byte at 0x80 or above sends the whole string to
            // dump, so invalid sequences are replaced exactly as the general serializer does.
            if (static_cast<unsigned char>(c) >= 0x80) {
                // Outside ASCII, invalid sequences included: the general serializer's escapes.
                out_ += Json(std::string(text)).dump(-1, ' ', true, Json::error_handler_t::replace);
                return;
            }
        }
        out_ += '"';
        // Printable ASCII other than quote and backslash is copied in runs; each byte that needs
        // an escape first flushes the run before it.
        size_t run = 0;  // start of the characters not written yet
        for (size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c != '"' && c != '\\' && c != 0x7F) continue;
            out_.append(text.substr(run, i - run));
            run = i + 1;
            switch (c) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\b':
                    out_ += "\\b";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\f':
                    out_ += "\\f";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                default: {
                    static constexpr char HEX[] = "0123456789abcdef";
                    const char escape[] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
                    out_.append(escape, sizeof escape);
                }
            }
        }
        // Flushes the tail after the last escaped byte, or the whole text when nothing was
        // escaped.
        out_.append(text.substr(run));
        out_ += '"';
    }
};

}  // namespace

std::string indented_json(const Json& value) {
    // A game's saves differ little in length: room for the last one spares the text's growth,
    // which copied it twice and asked the system for fresh memory each time.
    thread_local std::size_t last_length = std::size_t{1} << 16;
    std::string out;
    // Reserving one eighth over the last save's size leaves room for modest growth: after an
    // 80,000-byte save the next reserves 90,000. The first call in each thread reserves 65,536
    // plus an eighth.
    out.reserve(last_length + last_length / 8);
    Writer(out).value(value, 0);
    last_length = out.size();
    return out;
}

}  // namespace korven::save
