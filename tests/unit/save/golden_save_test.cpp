#include <gtest/gtest.h>

#include "engine/save/saving.h"
#include "unit/save/save_fixture.h"

namespace korven::testing {
namespace {

// The hero takes from the chest, greets the vendor, opens the crypt door, kills the ghoul and
// kneels in the chapel: the file pins key order, layout, \u escapes (a surrogate pair in the
// hero's name, the ghoul's label among the crypt's fighters) and the missing final line end.
TEST(GoldenSave, KnownPlayWritesTheExpectedFile) {
    SaveFolder folder;
    world::Game game(chapel_content());
    LowestRng rng;
    game.rng = &rng;
    for (const char* line : {"OPEN CHEST", "OPEN BAG", "TAKE OIL FROM CHEST", "CLOSE BAG", "TALK",
                             "N", "OPEN DOOR", "N", "ATTACK GHOUL", "S"})
        play(game, line);
    const world::CommandResult saved = play(game, "SAVE");
    EXPECT_FALSE(saved.consumed_time);
    ASSERT_EQ(saved.lines.size(), 2u);
    EXPECT_EQ(saved.lines[0], save::kKneel);
    EXPECT_EQ(saved.lines[1], "YOUR PROGRESS HAS BEEN SAVED: " + folder.file().string());
    EXPECT_EQ(read_text(folder.file()),
              read_text(fs::path(KORVEN_FIXTURES_DIR) / "saves" / "chapel_save.json"));
}

}  // namespace
}  // namespace korven::testing
