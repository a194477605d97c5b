/*
 * Tests the warnings the content checker prints. Each warning line starts with a file:line:col
 * position, so content is loaded together with a JsonPositions record, and both the tables and the
 * positions go to content_warnings. Most cases write the minimal world to a temporary folder with
 * one mutation applied, then expect exactly one warning text. Sound worlds, including the same
 * slips mended as the warnings advise, must give none. The spelling suggester is also tested on
 * its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/json_reader.h"
#include "tools/check/warnings.h"
#include "unit/content/content_fixture.h"

namespace korven::test {
namespace {

// The warning lines `korven-content check` prints for a folder.
std::vector<std::string> warning_lines(const std::filesystem::path& dir) {
    // Positions are filled in while loading, so each warning can cite where its key stands in
    // which file.
    content::JsonPositions positions;
    auto tables = content::start_up(dir, positions);
    std::vector<std::string> lines;
    for (const tools::Warning& warning : tools::content_warnings(tables, positions))
        lines.push_back(warning.line());
    return lines;
}

// The minimal world with one change, written out as an author would lay it out.
std::vector<std::string> warnings_after(const Mutation& change) {
    TempContentDir dir("");
    const Json content = minimal_content_with(change);
    // Each content file gets its own section, dumped with two-space indentation and a final
    // newline. The line and column in every expected warning depend on this layout, so changing it
    // shifts them all.
    for (const auto& file : content::CONTENT_FILES)
        dir.write(std::string(file.file), content[std::string(file.section)].dump(2) + "\n");
    return warning_lines(dir.path());
}

// Three worlds must give no warning: the fixture as stored, the minimal world rewritten here, and
// the shipped content.
TEST(CheckWarnings, SoundWorldsGiveNone) {
    EXPECT_EQ(warning_lines(fixture_dir("minimal")), std::vector<std::string>{});
    // A mutation that does nothing checks that rewriting the minimal world adds no warning by
    // itself.
    EXPECT_EQ(warnings_after([](Json&) {}), std::vector<std::string>{});
    EXPECT_EQ(warning_lines(KORVEN_SHIPPED_CONTENT_DIR), std::vector<std::string>{});
}

// A single mutation of the minimal world, paired with the one warning line it must produce,
// position included. The name only labels the trace.
struct SlipCase {
    const char* name;
    Mutation slip;
    std::string warning;
};

const SlipCase kSlips[] = {
    {"misspelt room key", [](Json& c) { room(c, "surface", "hall")["dakr"] = true; },
     "rooms.json:46:9: unknown key `dakr` in room hall; did you mean `dark`?"},
    {"misspelt item key", [](Json& c) { c["items"]["OIL"]["wieght"] = 3; },
     "items.json:12:5: unknown key `wieght` in item OIL; did you mean `weight`?"},
    {"key like no known key", [](Json& c) { c["containers"]["BARREL_1"]["colour"] = "RED"; },
     "containers.json:14:5: unknown key `colour` in container BARREL_1; no rule reads it: "
     "correct or remove it"},
    {"misspelt barrier key",
     [](Json& c) { room(c, "surface", "hall")["barriers"]["down"]["consume_kye"] = true; },
     "rooms.json:41:13: unknown key `consume_kye` in barrier down of room hall; did you mean "
     "`consume_key`?"},
    {"misspelt settings key", [](Json& c) { c["settings"]["player"]["strating_gold"] = 5; },
     "settings.json:6:5: unknown key `strating_gold` in settings.player; did you mean "
     "`starting_gold`?"},
    {"container standing elsewhere",
     [](Json& c) { c["containers"]["CHEST_1"]["room_id"] = "hall"; },
     "rooms.json:12:11: room surface lists container CHEST_1, whose floor_id and room_id place "
     "it in surface/hall (the game shows it here and opens it there); make them agree"},
    {"vendor standing elsewhere",
     [](Json& c) {
         // CHEST_1 and this vendor are both listed by room surface, so moving either one elsewhere
         // makes the listing and the placement disagree.
         c["vendors"]["TRAVEL VENDOR"]["floor_id"] = "f1";
         c["vendors"]["TRAVEL VENDOR"]["room_id"] = "r1";
     },
     "rooms.json:15:11: room surface lists vendor TRAVEL VENDOR, whose floor_id and room_id "
     "place it in f1/r1 (the game shows it here and opens it there); make them agree"},
    {"one key named twice",
     [](Json& c) {
         // Naming IRON KEY twice is the only fault here. The key is also placed in CHEST_1, which
         // sets this case apart from the lock whose key is nowhere.
         Json& hatch = room(c, "surface", "hall")["barriers"]["down"];
         hatch["state"] = "LOCKED";
         hatch["keys"] = Json::array({"IRON KEY", "IRON KEY"});
         c["containers"]["CHEST_1"]["contents"]["IRON KEY"] = 1;
     },
     "rooms.json:43:15: barrier down of room hall names key `IRON KEY` twice in `keys`, so it "
     "can never open; name each key once"},
    {"key no lock wants",
     [](Json& c) {
         // BRASS KEY is added as an item, but no barrier, chest, stair or exit lock names it.
         c["items"]["BRASS KEY"] = {{"description", "A KEY."}, {"weight", 1}};
     },
     "items.json:17:3: key `BRASS KEY` opens no lock: no barrier, chest, stair or exit lock "
     "names it; name it as a lock's key or remove it"},
    {"lock whose key is nowhere",
     [](Json& c) {
         // Unlike the doubled-key case, IRON KEY is placed nowhere in the world.
         Json& hatch = room(c, "surface", "hall")["barriers"]["down"];
         hatch["state"] = "LOCKED";
         hatch["key"] = "IRON KEY";
     },
     "rooms.json:41:13: barrier down of room hall wants key `IRON KEY`, which no room, "
     "container, vendor, enemy or starting bag holds; place it where the player can find it"},
    {"room no way leads to",
     [](Json& c) {
         // r3 has a single exit, leading south to r2, and nothing leads into it.
         room(c, "f1", "r3") = {
             {"name", "CELL"}, {"desc", "A CELL."}, {"exits", {{"south", "r2"}}}};
     },
     "rooms.json:84:7: no exit, stair or route from the start leads to room r3 of floor f1; "
     "add a way in or remove the room"},
    {"long diagonal exit key", [](Json& c) { room(c, "f1", "r2")["exits"]["northeast"] = "r1"; },
     "rooms.json:79:11: exit `northeast` of room r2 cannot be taken: a player typing NORTHEAST "
     "goes `ne`; key it with a word the parser keeps or give it a passage name"},
    {"item name cut by a preposition",
     [](Json& c) {
         // The item is placed in CHEST_1 so it exists in the world. Only its name, which holds
         // FROM, is at fault.
         c["items"]["ROPE FROM HOME"] = {{"description", "A ROPE."}, {"weight", 1}};
         c["containers"]["CHEST_1"]["contents"]["ROPE FROM HOME"] = 1;
     },
     "items.json:17:3: item `ROPE FROM HOME` cannot be named: TAKE ROPE FROM HOME does not "
     "reach it; rename it with words a player can type"},
    {"enemy name cut by WITH",
     [](Json& c) { c["enemies"]["RAT"]["display_name"] = "RAT WITH TEETH"; },
     "enemies.json:2:3: enemy `RAT WITH TEETH` cannot be named: ATTACK RAT WITH TEETH does not "
     "reach it; rename it with words a player can type"},
    {"container name read as an ordinal",
     [](Json& c) { c["containers"]["CHEST_1"]["name"] = "CHEST 2"; },
     "containers.json:3:5: container CHEST_1 cannot be named: OPEN CHEST 2 does not reach it; "
     "rename it with words a player can type"},
};

// The whole vector is compared, so a slip that also raises some other warning fails too.
TEST(CheckWarnings, EachSlipGivesItsOneWarning) {
    for (const SlipCase& slip : kSlips) {
        // The trace names the slip, since all the cases run inside one test.
        SCOPED_TRACE(slip.name);
        EXPECT_EQ(warnings_after(slip.slip), std::vector<std::string>{slip.warning});
    }
}

// The same slips mended the way the warnings advise give nothing.
TEST(CheckWarnings, AdvisedMendsSilenceThem) {
    // The diagonal exit is kept but given a passage name, as its warning advises.
    EXPECT_EQ(warnings_after([](Json& c) {
                  room(c, "f1", "r2")["exits"]["northeast"] = "r1";
                  room(c, "f1", "r2")["passages"]["northeast"] = {{"name", "NORTHEAST STAIR"}};
              }),
              std::vector<std::string>{});
    EXPECT_EQ(warnings_after([](Json& c) {
                  room(c, "f1", "r3") = {
                      {"name", "CELL"}, {"desc", "A CELL."}, {"exits", {{"south", "r2"}}}};
                  // A north exit from r2 gives r3 a way in.
                  room(c, "f1", "r2")["exits"]["north"] = "r3";
              }),
              std::vector<std::string>{});
    // Containers of one name are told apart by the game's question, so they are not a slip.
    EXPECT_EQ(warnings_after([](Json& c) {
                  // A second container named CHEST joins CHEST_1 in surface/surface.
                  c["containers"]["CHEST_2"] = {
                      {"name", "CHEST"}, {"floor_id", "surface"}, {"room_id", "surface"}};
                  room(c, "surface", "surface")["containers"].push_back("CHEST_2");
              }),
              std::vector<std::string>{});
}

// A swap (dakr), a transposition (wieght) and a dropped letter (wight) all count as close. colour
// and dim are near nothing in the list, so they get an empty string.
TEST(CheckWarnings, SuggestsOnlyCloseSpellings) {
    const std::vector<std::string_view> known{"dark", "desc", "weight", "consume_key"};
    EXPECT_EQ(tools::nearest_key("dakr", known), "dark");
    EXPECT_EQ(tools::nearest_key("wieght", known), "weight");
    EXPECT_EQ(tools::nearest_key("wight", known), "weight");
    EXPECT_EQ(tools::nearest_key("colour", known), "");
    EXPECT_EQ(tools::nearest_key("dim", known), "");
}

}  // namespace
}  // namespace korven::test
