/*
 * Reads the content files from disk and turns each into a JSON object, reporting every failure as
 * a ContentLoadError that names the file. load_content walks CONTENT_FILES in table order and
 * calls load_json_file for each file. load_json_file checks the path, reads the raw bytes and
 * hands them to parse_content_file, which checks UTF-8, unifies line ends and parses. When
 * positions are wanted, the section's root is set before each file is read, so that recorded key
 * paths begin with the section name.
 */
#include "engine/content/content_loader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/content/errors.h"
#include "engine/content/json_reader.h"
#include "engine/text/utf8.h"

namespace korven::content {
namespace fs = std::filesystem;

fs::path absolute_content_dir(const fs::path& dir) {
    std::error_code ec;
    // If resolving with the error code fails, the fallback only makes the path absolute and
    // lexically normal; that overload of absolute reports failure by throwing.
    fs::path resolved = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    if (ec) return fs::absolute(dir).lexically_normal();
    return resolved;
}

namespace {

// Turns each CRLF pair and each lone CR into one LF, so "a\r\nb\rc" becomes "a\nb\nc".
std::string unify_line_ends(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

}  // namespace

Json load_json_file(const fs::path& path, JsonPositions* positions) {
    const std::string shown = path.string();
    std::error_code ec;
    // The status query with an error code does not throw; a failed query gives a status that
    // exists() reports as false, so such a path is reported as missing.
    auto status = fs::status(path, ec);
    if (!fs::exists(status)) throw ContentLoadError("MISSING CONTENT FILE: " + shown);
    if (fs::is_directory(status))
        throw ContentLoadError("CANNOT READ CONTENT FILE " + shown + ": IS A DIRECTORY");

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentLoadError("CANNOT READ CONTENT FILE " + shown + ": " + std::strerror(errno));
    }
    // Read in large blocks: a character at a time, reading cost more than parsing.
    std::string text;
    // The size is only a reservation hint; when it cannot be read, the string simply grows as
    // blocks arrive.
    if (auto size = fs::file_size(path, ec); !ec) text.reserve(size);
    char block[1 << 16];
    // Loops while a full block was read or the last read got a partial count, so the tail shorter
    // than 64 KiB is kept.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        text.append(block, static_cast<size_t>(in.gcount()));
    // bad() separates a real read error from the eof and fail bits that the end of the loop always
    // leaves set.
    if (in.bad()) throw ContentLoadError("CANNOT READ CONTENT FILE " + shown + ": READ ERROR");
    return parse_content_file(std::move(text), shown, positions);
}

Json parse_content_file(std::string text, const std::string& shown, JsonPositions* positions) {
    if (!text::is_valid_utf8(text))
        throw ContentLoadError("CANNOT READ CONTENT FILE " + shown + ": NOT VALID UTF-8");

    // Content files are text: a Windows or old Mac line end is one line end, so fault positions
    // count it once.
    if (text.find('\r') != std::string::npos) text = unify_line_ends(text);

    Json value;
    try {
        // A duplicate key is reported by the key alone, without the file name; other syntax faults
        // carry the file name and the parser's own message.
        value = parse_json_document(text, positions);
    } catch (const JsonDuplicateKey& duplicate) {
        throw ContentLoadError("DUPLICATE JSON KEY: " + duplicate.key());
    } catch (const JsonSyntaxError& syntax) {
        throw ContentLoadError("INVALID JSON IN " + shown + ": " + syntax.what());
    }
    // Only an object is accepted at the top level, because load_content stores each file as a
    // section object.
    if (!value.is_object()) throw ContentLoadError("CONTENT FILE MUST CONTAIN AN OBJECT: " + shown);
    return value;
}

Json load_content(const fs::path& content_dir, JsonPositions* positions) {
    const fs::path dir = absolute_content_dir(content_dir);
    Json content = Json::object();
    auto& members = content.get_ref<Json::object_t&>();
    // Members are appended directly in table order, skipping the key search of object insertion;
    // the section names in CONTENT_FILES are all distinct.
    members.reserve(CONTENT_FILES.size());
    // Setting the root before each load makes that file's key paths begin with its section name.
    for (const auto& entry : CONTENT_FILES) {
        if (positions != nullptr) positions->set_root(entry.section);
        members.emplace_back(std::string(entry.section),
                             load_json_file(dir / entry.file, positions));
    }
    return content;
}

}  // namespace korven::content
