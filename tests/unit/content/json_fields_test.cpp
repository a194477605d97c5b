// Reading members of authored records and runtime maps: a missing key, a null and a value of the
// wrong type fall back alike.

#include "engine/content/json_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace korven::content {
namespace {

// find_member gives a pointer only when the value is an object that holds the key. An array that
// contains the string "a", or a bare string "a", gives nullptr; their contents are never searched.
TEST(JsonFields, FindMember) {
    const Json object = {{"a", 1}};
    ASSERT_NE(find_member(object, "a"), nullptr);
    EXPECT_EQ(*find_member(object, "a"), 1);
    EXPECT_EQ(find_member(object, "b"), nullptr);
    EXPECT_EQ(find_member(Json::array({"a"}), "a"), nullptr);
    EXPECT_EQ(find_member(Json("a"), "a"), nullptr);

    // The non-const overload points into the object itself, so writing 2 through the pointer
    // changes the stored member, as the check on changing["a"] shows.
    Json changing = {{"a", 1}};
    Json* member = find_member(changing, "a");
    ASSERT_NE(member, nullptr);
    *member = 2;
    EXPECT_EQ(changing["a"], 2);
}

// as_int accepts only integer JSON. Integers outside int clamp to its limits rather than wrap or
// fall back, so uint64 max gives INT_MAX and int64 min gives INT_MIN. Fractions, booleans, text
// and null all give the fallback 99.
TEST(JsonFields, IntegersFallBackUnlessTheValueIsAnInteger) {
    struct Case {
        std::string what;
        Json value;
        int expected;
    };
    const std::vector<Case> cases = {
        {"an integer", 7, 7},
        {"a negative integer", -3, -3},
        {"beyond int", std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<int>::max()},
        {"below int", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<int>::min()},
        {"fractional", 7.5, 99},
        {"true", true, 99},
        {"text", "7", 99},
        {"null", nullptr, 99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(as_int(c.value, 99), c.expected) << c.what;
        // int_member must agree with as_int on every row, since it reads the member and judges it
        // the same way.
        EXPECT_EQ(int_member(Json{{"n", c.value}}, "n", 99), c.expected) << c.what;
    }
    EXPECT_EQ(as_int(nullptr, 99), 99);
    EXPECT_EQ(int_member(Json::object(), "n", 99), 99);
    // With no fallback given, a missing member reads as 0.
    EXPECT_EQ(int_member(Json::object(), "n"), 0);
}

// is_true holds only for the boolean true. Truthiness is broader: 1, non-empty text and a
// non-empty list count, while 0, empty text, null and an empty object do not.
TEST(JsonFields, TrueAndTruthy) {
    struct Case {
        std::string what;
        Json value;
        bool is_true;
        bool truthy;
    };
    const std::vector<Case> cases = {
        {"true", true, true, true},
        {"false", false, false, false},
        {"1", 1, false, true},
        {"0", 0, false, false},
        {"text", "yes", false, true},
        {"empty text", "", false, false},
        {"null", nullptr, false, false},
        {"list", Json::array({0}), false, true},
        {"empty object", Json::object(), false, false},
    };
    for (const auto& c : cases) {
        const Json object = {{"flag", c.value}};
        EXPECT_EQ(is_true(find_member(object, "flag")), c.is_true) << c.what;
        EXPECT_EQ(truthy_member(object, "flag"), c.truthy) << c.what;
        EXPECT_EQ(is_truthy(find_member(object, "flag")), c.truthy) << c.what;
    }
    EXPECT_FALSE(is_true(nullptr));
    EXPECT_FALSE(is_truthy(nullptr));
    EXPECT_FALSE(truthy_member(Json::object(), "flag"));
    // A member looked up on an array gives false rather than failing.
    EXPECT_FALSE(truthy_member(Json::array(), "flag"));
}

// optional_text returns text as it stands and writes any other non-null value as JSON, so 3
// becomes "3". Null and an absent key both give nullopt.
TEST(JsonFields, TextMembers) {
    const Json object = {{"name", "DOOR"},
                         {"count", 3},
                         {"none", nullptr},
                         {"aliases", {"GATE", 2, nullptr}},
                         {"single", "GATE"}};
    EXPECT_EQ(optional_text(object, "name"), "DOOR");
    EXPECT_EQ(optional_text(object, "count"), "3");  // as JSON writes it
    EXPECT_EQ(optional_text(object, "none"), std::nullopt);
    EXPECT_EQ(optional_text(object, "absent"), std::nullopt);
    // Non-text list elements are written as JSON, so null becomes "null". A member that is a
    // single string rather than a list gives an empty list.
    EXPECT_EQ(text_list(object, "aliases"), (std::vector<std::string>{"GATE", "2", "null"}));
    EXPECT_TRUE(text_list(object, "single").empty());
    EXPECT_TRUE(text_list(object, "absent").empty());
    // The pointer overload gives the same list as the member overload and accepts nullptr.
    EXPECT_EQ(text_list(find_member(object, "aliases")), text_list(object, "aliases"));
    EXPECT_TRUE(text_list(nullptr).empty());
}

}  // namespace
}  // namespace korven::content
