// Unicode case for typed and authored text alike.

#include "engine/text/case.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace korven::text {
namespace {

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
        // Where the ASCII run ends and decoding begins, in the first block of eight bytes or later.
        {"", ""},
        {"sword of the épée", "SWORD OF THE ÉPÉE"},
        {"é-sword", "É-SWORD"},
        {"rusted blade ß", "RUSTED BLADE SS"},
        {"blade\xFF", "BLADE\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(upper(c.text), c.upper);
    }
}

TEST(UnicodeCase, LowerCase) {
    EXPECT_EQ(lower("CAFÉ 2"), "café 2");
    EXPECT_EQ(lower("ЖЕЛЕЗО"), "железо");
    EXPECT_EQ(lower("İ"), "i\u0307");
    EXPECT_EQ(lower("DIALOGUE"), "dialogue");
    EXPECT_EQ(lower("TYPEWRITER É"), "typewriter é");
}

}  // namespace
}  // namespace korven::text
