// The save's own writer against the general serializer it replaces: the same bytes for every
// kind of value, and for every escape a text can need.

#include "engine/save/indented_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace korven::save {
namespace {

std::string reference(const Json& value) {
    return value.dump(2, ' ', true, Json::error_handler_t::replace);
}

TEST(IndentedJson, WritesWhatTheGeneralSerializerWrites) {
    const std::string texts[] = {
        "",
        "PLAIN TEXT",
        "QUOTE \" BACKSLASH \\ SLASH /",
        std::string("CONTROLS \b\t\n\f\r \x01\x1f\x7f END") + std::string(1, '\0') + "NUL",
        "CAF\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x90\x89",
        "BROKEN \xC3 \xFF\xFE TAIL \x80",
    };
    Json strings = Json::array();
    Json keyed = Json::object();
    for (const std::string& text : texts) {
        strings.push_back(text);
        keyed[text] = text;
    }
    const Json values[] = {
        Json::parse(
            R"({"a": {}, "b": [], "c": [{}, [], [[1, 2], {"d": null}]], "e": {"f": {"g": true}}})"),
        Json::parse(R"([false, 0, -7, 2.5, 1e100, -0.0, 0.1])"),
        Json(std::numeric_limits<std::int64_t>::min()),
        Json(std::numeric_limits<std::uint64_t>::max()),
        Json(3.0),
        Json(nullptr),
        Json::object(),
        Json::array(),
        strings,
        keyed,
    };
    for (const Json& value : values) {
        SCOPED_TRACE(reference(value));
        EXPECT_EQ(indented_json(value), reference(value));
    }
}

}  // namespace
}  // namespace korven::save
