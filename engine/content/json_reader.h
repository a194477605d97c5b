#pragma once

#include <string>
#include <string_view>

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

// Decodes one JSON document strictly: objects keep their key order at every depth and refuse a
// repeated key, a byte-order mark is a syntax fault, anything but white space after the value is
// a syntax fault. The text must be valid UTF-8 (the caller checks).
Json parse_json_document(std::string_view text);

}  // namespace korven::content
