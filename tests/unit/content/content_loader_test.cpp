// Reading the ten content files: the table order, strict JSON with exact fault positions,
// repeated keys, the top-level object, and the folder named as an absolute path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/errors.h"
#include "engine/content/json_reader.h"
#include "unit/content/content_fixture.h"

namespace korven::content {
namespace {

namespace fs = std::filesystem;
using test::TempContentDir;

// The message of the ContentLoadError that loading the folder raises, or "(loads)".
std::string load_message(const fs::path& dir) {
    // The loaded content is discarded because only whether loading throws, and with what text,
    // matters here. Only ContentLoadError is caught, so any other exception escapes and gtest
    // reports it as a failure instead of turning it into a message.
    try {
        load_content(dir);
    } catch (const ContentLoadError& fault) {
        // The whole what() text is returned so that tests compare the full message, including the
        // absolute file path inside it.
        return fault.what();
    }
    // No load message takes this form, so tests can expect "(loads)" in the same EXPECT_EQ they
    // use for faults. RepeatedKeys uses it as the expected outcome of a clean case.
    return "(loads)";
}

// Collects keys in the order Json::items() yields them, so each equality below checks ordering as
// well as membership. Object storage that sorted keys would fail these tests.
std::vector<std::string> keys_of(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// A fresh TempContentDir holds all ten table files. The expected list is the table order, which is
// neither alphabetical nor the order the files sit on disk.
TEST(ContentLoader, LoadsTheSectionsInTableOrder) {
    TempContentDir dir;
    const Json content = load_content(dir.path());
    EXPECT_EQ(keys_of(content), (std::vector<std::string>{"rooms", "containers", "enemies", "items",
                                                          "helms", "armors", "accessories",
                                                          "weapons", "vendors", "settings"}));
    // Shows that the files written by the fixture folder are exactly the sections of
    // test::minimal_content().
    EXPECT_EQ(content, test::minimal_content());
}

// The keys are deliberately unsorted ("zeta" before "alpha", "mole" before "ant"), so any sort at
// any depth shows up, including inside an object nested in an array.
TEST(ContentLoader, KeepsKeyOrderAtEveryDepth) {
    TempContentDir dir;
    dir.write("settings.json", R"({
        "zeta": {"yak": {"mole": 1, "ant": 2, "kiwi": 3}, "bee": [ {"z": 1, "a": 2} ]},
        "alpha": 1,
        "mid": 2
    })");
    // at() throws when a key is missing, so a loader that dropped the settings section fails here
    // rather than reading an empty value.
    const Json settings = load_content(dir.path()).at("settings");
    EXPECT_EQ(keys_of(settings), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(keys_of(settings["zeta"]), (std::vector<std::string>{"yak", "bee"}));
    EXPECT_EQ(keys_of(settings["zeta"]["yak"]), (std::vector<std::string>{"mole", "ant", "kiwi"}));
    EXPECT_EQ(keys_of(settings["zeta"]["bee"][0]), (std::vector<std::string>{"z", "a"}));
}

// Both settings.json and rooms.json are missing, and rooms is reported because it comes first in
// the table, not because it was removed last.
TEST(ContentLoader, MissingFileFirstInTableOrder) {
    TempContentDir dir;
    dir.remove("settings.json");
    dir.remove("rooms.json");
    // dir.file() gives the full path, so the message must name the file absolutely and not by its
    // bare name.
    EXPECT_EQ(load_message(dir.path()), "MISSING CONTENT FILE: " + dir.file("rooms.json"));

    // A second folder missing only settings.json checks that the last file in the table is also
    // looked for.
    TempContentDir only_settings;
    only_settings.remove("settings.json");
    EXPECT_EQ(load_message(only_settings.path()),
              "MISSING CONTENT FILE: " + only_settings.file("settings.json"));
}

// Each file is fully read and checked before the next one is opened. A fault in an earlier table
// file therefore wins over any fault in a later one, whatever kind each fault is.
TEST(ContentLoader, FilesAreReadInTableOrderWhateverTheirFault) {
    // weapons.json comes after accessories.json in the table, though it is merged earlier.
    TempContentDir dir;
    dir.remove("weapons.json");
    dir.write("accessories.json", "[]");
    EXPECT_EQ(load_message(dir.path()),
              "CONTENT FILE MUST CONTAIN AN OBJECT: " + dir.file("accessories.json"));

    TempContentDir later_missing;
    later_missing.remove("settings.json");
    later_missing.write("containers.json", "{");
    EXPECT_EQ(load_message(later_missing.path()),
              "INVALID JSON IN " + later_missing.file("containers.json") +
                  ": Expecting property name enclosed in double quotes: line 1 column 2 (char 1)");
}

TEST(ContentLoader, InvalidJsonNamesTheFaultAndItsPosition) {
    struct Case {
        std::string text;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {"", "Expecting value: line 1 column 1 (char 0)"},
        {"   \n  ", "Expecting value: line 2 column 3 (char 6)"},
        {"{\n  \"a\": 1,\n  \"b\": \n}\n", "Expecting value: line 4 column 1 (char 20)"},
        {"{\"a\": 1} x", "Extra data: line 1 column 10 (char 9)"},
        {"{\"a\" 1}", "Expecting ':' delimiter: line 1 column 6 (char 5)"},
        {"{\"a\": 1 \"b\": 2}", "Expecting ',' delimiter: line 1 column 9 (char 8)"},
        {"{a: 1}", "Expecting property name enclosed in double quotes: line 1 column 2 (char 1)"},
        {"{\"a\": \"x\ty\"}", "Invalid control character at: line 1 column 9 (char 8)"},
        {"{\"a\": \"\\q\"}", "Invalid \\escape: line 1 column 8 (char 7)"},
        {"{\"a\": \"abc", "Unterminated string starting at: line 1 column 7 (char 6)"},
        {"{\"a\": 1,}", "Illegal trailing comma before end of object: line 1 column 8 (char 7)"},
        {"{\"a\": [1, 2,]}",
         "Illegal trailing comma before end of array: line 1 column 12 (char 11)"},
        {"{\"a\": [1, 2", "Expecting ',' delimiter: line 1 column 12 (char 11)"},
        {"{\"a\": \"\\ud800\"}", "Lone surrogate in \\uXXXX escape: line 1 column 8 (char 7)"},
        // Offsets count characters, not bytes: each accented letter is two bytes, the dragon four.
        {"{\"café\": \"thé\", \"b\": tru}", "Expecting value: line 1 column 22 (char 21)"},
        {"{\n  \"nom\": \"ÉTÉ\",\n  \"vide\": ,\n}", "Expecting value: line 3 column 11 (char 28)"},
        {"{\"dragon\": \"🐉\", \"x\": -}", "Expecting value: line 1 column 22 (char 21)"},
        // A Windows or old Mac line end is one line end, as a reader of the text counts it.
        {"{\r\n  \"a\": 1,\r\n  \"b\": \r\n}", "Expecting value: line 4 column 1 (char 20)"},
        {"{\r  \"a\": 1,\r  \"b\": \r}", "Expecting value: line 4 column 1 (char 20)"},
        {"\xEF\xBB\xBF{}",
         "Unexpected UTF-8 BOM (decode using utf-8-sig): line 1 column 1 (char 0)"},
    };
    // One folder is reused. Each write replaces enemies.json, and every other file stays valid, so
    // each reported fault comes from the case text.
    TempContentDir dir;
    for (const auto& c : cases) {
        // enemies.json is third in the table, after rooms and containers, which both load cleanly
        // from the fixture.
        dir.write("enemies.json", c.text);
        EXPECT_EQ(load_message(dir.path()),
                  "INVALID JSON IN " + dir.file("enemies.json") + ": " + c.detail)
            << c.text;
    }
}

// Keys may repeat across different objects; only a repeat inside one object is a fault, and its
// message names the key but not the file.
TEST(ContentLoader, RepeatedKeys) {
    TempContentDir dir;
    // The fixture's own rooms.json text is edited in place, so the rest of the file stays valid
    // and only the repeat can fail.
    std::string rooms = test::read_file(dir.path() / "rooms.json");
    // A second "north" inside the exits of the last room; "south" there already repeats a key of
    // other rooms' exits, which is allowed.
    const std::string exit = "\"south\": \"r1\"";
    // ASSERT stops the test here if the anchor is absent, because the insert below would otherwise
    // add npos to the exit length.
    ASSERT_NE(rooms.rfind(exit), std::string::npos);
    // The text is inserted just after the last "south" exit. That adds "north" twice to the same
    // exits object, and the first of these may or may not repeat a key already there.
    rooms.insert(rooms.rfind(exit) + exit.size(), ", \"north\": \"r1\", \"north\": \"r2\"");
    dir.write("rooms.json", rooms);
    // Unlike syntax faults, a duplicate key is reported without the file's path.
    EXPECT_EQ(load_message(dir.path()), "DUPLICATE JSON KEY: north");

    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"a": 1, "b": 2, "a": 3})", "DUPLICATE JSON KEY: a"},
        {R"({"x": {"k": 1}, "y": {"k": 2}, "k": [{"k": 1}, {"k": 2}]})", "(loads)"},
        {R"({"a": [{"deep": {"z": 1, "z": 2}}]})", "DUPLICATE JSON KEY: z"},
        // Large objects take another path through the check.
        {R"({"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,
             "k12":12,"k13":13,"k7":14})",
         "DUPLICATE JSON KEY: k7"},
        // An object is checked when it closes: an inner object closes before a later syntax fault
        // of its parent, while a syntax fault inside the repeating object itself comes first.
        {R"({"a": {"k": 1, "k": 2}, "b": })", "DUPLICATE JSON KEY: k"},
        {R"({"k": 1, "k": 2, "b": })",
         "INVALID JSON IN {path}: Expecting value: line 1 column 23 (char 22)"},
    };
    for (const auto& c : cases) {
        dir.write("rooms.json", c.text);
        std::string expected = c.message;
        // Only the syntax-fault message carries a path. "{path}" is six characters long, hence the
        // 6 passed to replace.
        if (auto at = expected.find("{path}"); at != std::string::npos)
            expected.replace(at, 6, dir.file("rooms.json"));
        EXPECT_EQ(load_message(dir.path()), expected) << c.text;
    }
}

// Any valid JSON that is not an object is rejected with the same message, whatever its type.
TEST(ContentLoader, TopLevelMustBeAnObject) {
    TempContentDir dir;
    // The last entry has surrounding whitespace and an object inside an array, so neither the
    // whitespace nor the nested object makes it acceptable.
    for (std::string text : {"[]", "\"rooms\"", "3", "null", "true", "  [ {} ]  "}) {
        dir.write("vendors.json", text);
        EXPECT_EQ(load_message(dir.path()),
                  "CONTENT FILE MUST CONTAIN AN OBJECT: " + dir.file("vendors.json"))
            << text;
    }
    // Leading and trailing whitespace around an object is allowed, and an empty object loads as an
    // empty section.
    dir.write("vendors.json", " {}\n");
    EXPECT_EQ(load_content(dir.path()).at("vendors"), Json::object());
}

TEST(ContentLoader, OtherReadingFailures) {
    TempContentDir dir;
    // The byte \xC3 starts a two-byte UTF-8 sequence but is followed by a quote, so the text fails
    // decoding before any JSON parsing.
    dir.write("items.json", "{\"HERB\": \"caf\xC3\"}");
    EXPECT_EQ(load_message(dir.path()),
              "CANNOT READ CONTENT FILE " + dir.file("items.json") + ": NOT VALID UTF-8");

    dir.remove("items.json");
    // A directory that bears a table file's name is reported as a read failure, not as a missing
    // file.
    fs::create_directory(dir.path() / "items.json");
    EXPECT_EQ(load_message(dir.path()),
              "CANNOT READ CONTENT FILE " + dir.file("items.json") + ": IS A DIRECTORY");
}

// Neither extra file is valid content, so loading cleanly shows the loader opens only the names in
// its table.
TEST(ContentLoader, FilesOutsideTheTableAreNeverOpened) {
    TempContentDir dir;
    dir.write("rooms.json.bak", "{ not json");
    dir.write("KORVEN.json", "[]");
    EXPECT_EQ(load_message(dir.path()), "(loads)");
}

TEST(ContentLoader, MessagesNameTheFolderAbsolutelyWithLinksResolved) {
    TempContentDir dir;
    dir.remove("rooms.json");
    const std::string expected = "MISSING CONTENT FILE: " + dir.file("rooms.json");

    // fs::relative turns the temporary folder into a path relative to the working directory. The
    // ASSERT guards against a platform where no relative form exists.
    const fs::path relative = fs::relative(dir.path(), fs::current_path());
    ASSERT_TRUE(relative.is_relative());
    // The message still names the file by the absolute path of the folder, not by the relative
    // path that was passed in.
    EXPECT_EQ(load_message(relative), expected);

    // This second temporary folder only holds a symbolic link to the first one.
    TempContentDir links("");
    fs::create_directory_symlink(dir.path(), links.path() / "content");
    // Loading through the link gives the same message, so the folder path is resolved to its real
    // target before it is used in messages.
    EXPECT_EQ(load_message(links.path() / "content"), expected);
}

// load_json_file reads one file rather than the whole table. It keeps the file's key order and
// throws ContentLoadError for an absent file.
TEST(ContentLoader, LoadJsonFileReturnsTheObject) {
    TempContentDir dir;
    const Json rooms = load_json_file(dir.path() / "rooms.json");
    EXPECT_EQ(keys_of(rooms), (std::vector<std::string>{"surface", "f1"}));
    EXPECT_THROW(load_json_file(dir.path() / "absent.json"), ContentLoadError);
}

// parse_json_document is the parser that load_json_file's output is compared against here, and it
// is tested directly on a string.
TEST(JsonReader, DecodesValues) {
    const Json value = parse_json_document(
        R"( {"s": "a\"\\\/\b\f\n\r\t\u00e9\ud83d\udc09", "i": -12, "big": 18446744073709551615,
             "f": 2.5, "e": 1e2, "t": true, "n": null, "l": [], "o": {}} )");
    EXPECT_EQ(value["s"], "a\"\\/\b\f\n\r\t\u00e9\U0001F409");
    EXPECT_TRUE(value["i"].is_number_integer());
    EXPECT_EQ(value["i"], -12);
    // 18446744073709551615 is 2^64−1, which fits only an unsigned 64-bit integer.
    EXPECT_TRUE(value["big"].is_number_unsigned());
    EXPECT_TRUE(value["f"].is_number_float());
    // A number with an exponent is not an integer, even when its value is whole.
    EXPECT_FALSE(is_integer(value["e"]));
    EXPECT_EQ(value["t"], true);
    EXPECT_TRUE(value["n"].is_null());
    EXPECT_EQ(value["l"], Json::array());
    EXPECT_EQ(value["o"], Json::object());
}

// Values nested many levels deep, objects and arrays at each level, read exactly as the
// reference parser reads them: each level gathers its members while deeper levels gather theirs.
TEST(JsonReader, ReadsNestedDocumentsAsTheReferenceParserDoes) {
    // Each pass wraps the previous text: even levels in an object that has trailing siblings, odd
    // levels in an array. Forty passes give forty nested levels around the innermost 1.
    std::string deep = "1";
    for (int level = 0; level < 40; ++level)
        deep = level % 2 == 0 ? R"({"k": )" + deep + R"(, "after": [true, {}, []]})"
                              : "[" + deep + R"(, {"x": [1, 2, {"y": "z"}]}, 3])";
    for (const std::string& text :
         {deep,
          std::string(R"([[], [[]], {"a": {"b": {}}, "c": [{"d": [[], [1]]}]}, [{}, {}]])")}) {
        SCOPED_TRACE(text.substr(0, 60));
        // Json::parse acts as the reference, so any difference in values, types or key order fails
        // the comparison.
        EXPECT_EQ(parse_json_document(text), Json::parse(text));
    }
    for (const char* file : {"rooms.json", "enemies.json", "containers.json", "settings.json"}) {
        SCOPED_TRACE(file);
        // The shipped content files, found under KORVEN_SHIPPED_CONTENT_DIR, are read by both
        // parsers and must give equal documents.
        EXPECT_EQ(load_json_file(fs::path(KORVEN_SHIPPED_CONTENT_DIR) / file),
                  Json::parse(std::ifstream(fs::path(KORVEN_SHIPPED_CONTENT_DIR) / file)));
    }
}

}  // namespace
}  // namespace korven::content
