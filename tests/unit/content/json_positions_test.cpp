#include <gtest/gtest.h>

#include <utility>

#include "engine/content/json_reader.h"

namespace korven::content {
namespace {

using Path = JsonPositions;
using Place = std::pair<size_t, size_t>;

// Lines and columns count characters, as an editor shows them, from 1.
TEST(JsonPositions, KeysAndElementsStandWhereTheyAreWritten) {
    JsonPositions positions;
    positions.set_root("rooms");
    const Json value = parse_json_document(
        "{\n  \"é\": {\"dark\": true},\n  \"list\": [1,\n    {\"x\": 2}]\n}", &positions);
    ASSERT_TRUE(value.is_object());
    auto at = [&](std::initializer_list<std::string_view> parts) {
        const TextPosition* place = positions.find(Path::path(parts));
        return place ? Place(place->line, place->column) : Place(0, 0);
    };
    EXPECT_EQ(at({"rooms", "é"}), Place(2, 3));
    EXPECT_EQ(at({"rooms", "é", "dark"}), Place(2, 9));
    EXPECT_EQ(at({"rooms", "list", "0"}), Place(3, 12));
    EXPECT_EQ(at({"rooms", "list", "1", "x"}), Place(4, 6));
    EXPECT_EQ(at({"rooms", "absent"}), Place(0, 0));
}

// The game's own reading keeps no positions and decodes the same value.
TEST(JsonPositions, ReadingWithThemDecodesTheSameValue) {
    const std::string text = R"({"a": [1, {"b": null}], "c": "d"})";
    JsonPositions positions;
    EXPECT_EQ(parse_json_document(text, &positions), parse_json_document(text));
}

}  // namespace
}  // namespace korven::content
