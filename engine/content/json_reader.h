#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/json.h"

namespace korven::content {

// A syntax fault; `what()` is the reader's description followed by its position, for example
// "Expecting value: line 1 column 1 (char 0)". Lines and columns count from 1, the character
// offset from 0, all in characters rather than bytes.
class JsonSyntaxError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A key that occurs twice within one object; `key()` is the repeated key.
class JsonDuplicateKey : public std::runtime_error {
  public:
    explicit JsonDuplicateKey(std::string key)
        : std::runtime_error("duplicate key: " + key), key_(std::move(key)) {}
    const std::string& key() const { return key_; }

  private:
    std::string key_;
};

// A place in a text: line and column count from 1, in characters.
struct TextPosition {
    size_t line = 0;
    size_t column = 0;
};

// Where each object key (its opening quote) and each list element of decoded documents stands,
// found by the path of keys and list indexes ("0", "1", ...) from the top. Only the authors' tool
// asks for it, so the game's start-up never pays for it. A document read under a root starts
// its paths with that root.
class JsonPositions {
  public:
    // A path is kept as its parts, each after one NUL character.
    static void append(std::string& path, std::string_view part) {
        path += '\0';
        path += part;
    }
    static std::string path(std::initializer_list<std::string_view> parts);

    void set_root(std::string_view root) { root_ = path({root}); }
    const std::string& root() const { return root_; }

    const TextPosition* find(const std::string& path) const;
    void add(const std::string& path, TextPosition at) { places_.emplace(path, at); }

  private:
    std::string root_;
    std::unordered_map<std::string, TextPosition> places_;
};

// Decodes one JSON document strictly: objects keep their key order at every depth and refuse a
// repeated key, a byte-order mark is a syntax fault, anything but white space after the value is
// a syntax fault. The text must be valid UTF-8 (the caller checks).
// With `positions`, also records where every key and list element stands.
Json parse_json_document(std::string_view text, JsonPositions* positions = nullptr);

}  // namespace korven::content
