// UTF-8 checks, repair, and counting characters rather than bytes.

#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace korven::text {
namespace {

// Each case is checked three ways: the exact repaired text, whether is_valid_utf8 agrees with
// repair changing nothing, and whether the repaired text is valid. The cases run from empty and
// well-formed input through cut-short, overlong, surrogate and out-of-range sequences to faults
// that lie past runs of ASCII.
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
        // PrintToString shows the raw bytes escaped, so a failing case names its input in readable
        // form.
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(sanitize_utf8(std::string(c.bytes)), c.sanitized);
        // Input counts as valid exactly when repair leaves it unchanged, so the checker and the
        // repairer cannot disagree.
        EXPECT_EQ(is_valid_utf8(c.bytes), c.bytes == c.sanitized);
        // Repair must leave no fault behind in any case.
        EXPECT_TRUE(is_valid_utf8(sanitize_utf8(std::string(c.bytes))));
    }
}

// The same rules again, each case with a label. This way a failure names the kind of fault rather
// than its bytes.
TEST(SanitizeUtf8, InvalidSequencesBecomeOneReplacementPerMaximalSubpart) {
    // The replacement character, written as raw bytes so the expected strings can be built by
    // concatenation.
    const std::string R = "\xEF\xBF\xBD";
    const struct {
        const char* label;
        std::string input;
        std::string output;
    } cases[] = {
        {"ASCII", "TAKE HERB", "TAKE HERB"},
        {"valid two, three and four bytes", "\xC3\x89\xE2\x82\xAC\xF0\x9F\x97\xA1",
         "\xC3\x89\xE2\x82\xAC\xF0\x9F\x97\xA1"},
        {"stray continuation bytes",
         "A\x80\xBF"
         "B",
         "A" + R + R + "B"},
        {"byte never valid", "\xFF\xC0\xC1\xF5", R + R + R + R},
        {"truncated three-byte sequence",
         "\xE2\x82"
         "A",
         R + "A"},
        {"truncated at the end", "A\xF0\x9F\x97", "A" + R},
        {"overlong three-byte", "\xE0\x80\xAF", R + R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"lead byte followed by ASCII", "\xC3Z", R + "Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitize_utf8(c.input), c.output) << c.label;
}

// Tests is_valid_utf8 alone. The same characters and faults are moved through every position of an
// ASCII run, so a fault is found wherever a plain-byte scan hands over to full decoding.
TEST(IsValidUtf8, FindsFaultsWithinAndAfterAsciiRuns) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    // Nineteen bytes span two blocks of eight plus a three-byte tail. Offsets 0 to 19 therefore
    // place a sequence at the start, inside and at the end of each block, and past them.
    const std::string ascii(19, 'a');
    std::vector<Case> cases = {
        {"", true},
        {ascii, true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x89", true},
        {"\xC3", false},              // cut short at the end
        {"\xC3\x28", false},          // not a continuation byte
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // a surrogate half
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xFF", false},
    };
    // The same faults and characters at every offset within and after runs of ASCII.
    for (size_t at = 0; at <= ascii.size(); ++at) {
        for (std::string inner : {"\xC3\xA9", "\xF0\x9F\x90\x89"}) {
            cases.push_back({ascii.substr(0, at) + inner + ascii.substr(at), true});
            // The same sequence without its last byte, ending the text, must fail as cut short.
            cases.push_back({ascii.substr(0, at) + inner.substr(0, inner.size() - 1), false});
        }
        // A lone continuation byte amid ASCII must fail at every offset.
        cases.push_back({ascii.substr(0, at) + "\x80" + ascii.substr(at), false});
    }
    for (const auto& c : cases)
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

// The code points sit at the lowest and highest value of each UTF-8 length, from one to four
// bytes, so a misplaced boundary shows up as a wrong byte count.
TEST(AppendUtf8, EncodesEveryLength) {
    struct Case {
        char32_t code_point;
        std::string_view bytes;
    };
    constexpr Case cases[] = {
        {U'A', "A"},        {0x7F, "\x7F"},
        {0xE9, "é"},        {0x7FF, "\xDF\xBF"},
        {0x800, "ࠀ"},       {0x20AC, "€"},
        {0xFFFF, "\uFFFF"}, {0x10000, "𐀀"},
        {0x1F600, "😀"},     {0x10FFFF, "\U0010FFFF"},
    };
    for (const Case& c : cases) {
        // Starting from "x" checks that append_utf8 adds after existing text rather than replacing
        // it.
        std::string out = "x";
        append_utf8(out, c.code_point);
        // The cast prints the code point as a number when a case fails.
        EXPECT_EQ(out, "x" + std::string(c.bytes)) << static_cast<unsigned>(c.code_point);
    }
}

// The text holds a two-byte character, T, a three-byte character and !, which makes four
// characters in seven bytes. Character 1 starts at byte 2 and character 3 at byte 6. Asking for
// character 4, one past the last, gives the full byte length.
TEST(Utf8, PositionsCountCharacters) {
    const std::string text = "\xC3\x89T\xE2\x82\xAC!";
    EXPECT_EQ(character_count(text), 4u);
    EXPECT_EQ(byte_offset_of_character(text, 0), 0u);
    EXPECT_EQ(byte_offset_of_character(text, 1), 2u);
    EXPECT_EQ(byte_offset_of_character(text, 2), 3u);
    EXPECT_EQ(byte_offset_of_character(text, 3), 6u);
    EXPECT_EQ(byte_offset_of_character(text, 4), text.size());
}

}  // namespace
}  // namespace korven::text
