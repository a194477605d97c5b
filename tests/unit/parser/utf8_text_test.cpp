#include "engine/parser/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace korven::parser {
namespace {

constexpr std::string_view REPLACEMENT = "\uFFFD";

TEST(SanitizeUtf8, ReplacesEachMaximalIllFormedSubpart) {
    struct Case {
        std::string_view bytes;
        std::string_view sanitized;
    };
    const Case cases[] = {
        {"", ""},
        {"TAKE SWORD", "TAKE SWORD"},
        {"épée €5 😀 \uFFFD", "épée €5 😀 \uFFFD"},
        {"\xFF", "\uFFFD"},
        {"a\x80"
         "b",
         "a\uFFFDb"},
        {"\xC3", "\uFFFD"},      // cut short at the end
        {"\xE2\x82", "\uFFFD"},  // two bytes of three: one replacement
        {"\xE2\x82"
         "A",
         "\uFFFDA"},  // and the byte that broke it is kept
        {"\xF0\x9F\x98"
         "\xC3\xA9",
         "\uFFFDé"},                                       //
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong: C0 never starts a character
        {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF5\x80", "\uFFFD\uFFFD"},
        {"\xED\x9F\xBF", "\uD7FF"},          // the last character before the surrogates
        {"\xF4\x8F\xBF\xBF", "\U0010FFFF"},  // the last character of all
        {"abcdefgh\xFF", "abcdefgh\uFFFD"},  // found past a block of eight ASCII bytes
        {"abcdefghijklmnopq\xE2\x82\xAC\xFF", "abcdefghijklmnopq€\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(sanitize_utf8(std::string(c.bytes)), c.sanitized);
        EXPECT_EQ(is_valid_utf8(c.bytes), c.bytes == c.sanitized);
        EXPECT_TRUE(is_valid_utf8(sanitize_utf8(std::string(c.bytes))));
    }
}

TEST(UnicodeCase, UpperCaseIsUnicodesFullMapping) {
    struct Case {
        std::string_view text;
        std::string_view upper;
    };
    constexpr Case cases[] = {
        {"take l-hand 2!", "TAKE L-HAND 2!"},
        {"épée", "ÉPÉE"},
        {"straße", "STRASSE"},
        {"ẞ", "ẞ"},  // already capital
        {"ﬃ", "FFI"},
        {"ᾳ", "ΑΙ"},
        {"ǆ", "Ǆ"},
        {"ı", "I"},
        {"İ", "İ"},
        {"ж\xFF", "Ж\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(upper_unicode(c.text), c.upper);
    }
}

TEST(UnicodeCase, LowerCase) {
    EXPECT_EQ(lower_unicode("CAFÉ 2"), "café 2");
    EXPECT_EQ(lower_unicode("ЖЕЛЕЗО"), "железо");
    EXPECT_EQ(lower_unicode("İ"), "i\u0307");
}

}  // namespace
}  // namespace korven::parser
