// White space, trimming and words: one white space for typed and authored text, Unicode's.

#include "engine/text/words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace korven::text {
namespace {

TEST(Trim, RemovesWhiteSpaceOfEveryKindFromBothEnds) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    constexpr Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"CRATE", "CRATE"},
        {" \t\r\n\f\vCRATE 2 \t", "CRATE 2"},
        {"\u00A0CRATE\u3000", "CRATE"},  // no-break and ideographic spaces
        {"\x1C"
         "CRATE\x1F",
         "CRATE"},                             // the separator controls
        {"\u2028\u0085CRATE\u2029", "CRATE"},  // line and paragraph separators, next line
        {"ÉPÉE\u00A0", "ÉPÉE"},                // a trailing space after a letter of two bytes
        {"\u00A0ÉPÉE", "ÉPÉE"},
        {"A\u00A0B", "A\u00A0B"},        // inside stays
        {"\u00ADCRATE", "\u00ADCRATE"},  // a soft hyphen is not white space
        {"CRATE\x80", "CRATE\x80"},      // an ill-formed tail is not white space
        {"\xA0 CRATE", "\xA0 CRATE"},    // nor is a stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(trim(c.text), c.trimmed) << testing::PrintToString(std::string(c.text));
}

TEST(SplitWords, SplitsAtRunsOfWhiteSpace) {
    using Words = std::vector<std::string_view>;
    EXPECT_EQ(split_words(""), Words{});
    EXPECT_EQ(split_words(" \t "), Words{});
    EXPECT_EQ(split_words("CRATE"), Words{"CRATE"});
    EXPECT_EQ(split_words("  SECOND   CRATE "), (Words{"SECOND", "CRATE"}));
    EXPECT_EQ(split_words("ÉPÉE\u00A02"), (Words{"ÉPÉE", "2"}));
    EXPECT_EQ(split_words("\u3000A\tB\u2003C\u3000"), (Words{"A", "B", "C"}));
}

TEST(NormalizePhrase, TrimsAndUpperCases) {
    EXPECT_EQ(normalize_phrase("  rusty key "), "RUSTY KEY");
    EXPECT_EQ(normalize_phrase("\u00A0épée"), "ÉPÉE");
    EXPECT_EQ(normalize_phrase(" \t"), "");
}

TEST(NormalizeTypedText, CollapsesWhiteSpaceAndUpperCases) {
    struct Case {
        std::string_view raw;
        std::string_view normalized;
    };
    constexpr Case cases[] = {
        {"", ""},
        {"  \t ", ""},
        {"take sword", "TAKE SWORD"},
        {"  take \t\u00A0 the   épée  ", "TAKE THE ÉPÉE"},
        {"go\u3000north", "GO NORTH"},
        {"straße", "STRASSE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalize_typed_text(c.raw), c.normalized) << c.raw;
        EXPECT_EQ(normalize_typed_text(c.normalized), c.normalized) << c.raw;
    }
}

TEST(NormalizeTypedText, NormalizedAsciiNeedsNoCopy) {
    struct Case {
        std::string_view text;
        bool normalized;
    };
    constexpr Case cases[] = {
        {"", true},
        {"LOOK", true},
        {"TAKE SWORD 2", true},
        {"look", false},
        {" LOOK", false},
        {"LOOK ", false},
        {"TAKE  SWORD", false},
        {"TAKE\tSWORD", false},
        {"\x1C"
         "LOOK",
         false},
        {"ÉPÉE", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_normalized_ascii(c.text), c.normalized) << c.text;
        if (c.normalized) {
            EXPECT_EQ(normalize_typed_text(c.text), c.text);
        }
    }
}

TEST(IsAllDigits, OnlyTheDigitsZeroToNine) {
    EXPECT_TRUE(is_all_digits("0"));
    EXPECT_TRUE(is_all_digits("0123456789"));
    EXPECT_FALSE(is_all_digits(""));
    EXPECT_FALSE(is_all_digits("2 "));
    EXPECT_FALSE(is_all_digits("-2"));
    EXPECT_FALSE(is_all_digits("２"));  // a full-width digit is not one of them
    EXPECT_FALSE(is_all_digits("2a"));
}

}  // namespace
}  // namespace korven::text
