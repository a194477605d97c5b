#include <gtest/gtest.h>

#include "engine/content/json_reader.h"
#include "engine/save/restore.h"
#include "engine/save/saving.h"
#include "engine/save/snapshot.h"
#include "unit/save/played_world.h"

namespace korven::testing {
namespace {

// Every saved member comes back: the snapshot of a game loaded from the file equals the
// snapshot that was written, text for text.
TEST(RoundTrip, EverySavedMemberOfThePlayedShippedWorldComesBack) {
    world::Game game(shipped_content());
    change_by_play(game);
    const std::string written = save::save_text(save::runtime_snapshot(game));

    world::Game fresh(shipped_content());
    EXPECT_EQ(save::restore_runtime_snapshot(fresh, content::parse_json_document(written)),
              save::Placement::AsSaved);
    EXPECT_EQ(save::save_text(save::runtime_snapshot(fresh)), written);
}

// The same through the verbs and the file: SAVE at the shrine, play on, LOAD.
TEST(RoundTrip, SaveThenLoadThroughTheFile) {
    SaveFolder folder;
    world::Game game(shipped_content());
    change_by_play(game);
    ASSERT_EQ(save::save_game(game).lines.size(), 2u);
    const std::string written = read_text(folder.file());
    EXPECT_EQ(written, save::save_text(save::runtime_snapshot(game)));

    world::Game other(shipped_content());
    ASSERT_TRUE(save::load_saved_game(other).restored);
    EXPECT_EQ(save::save_text(save::runtime_snapshot(other)), written);
    EXPECT_EQ(other.player.room_id, "f1_r7");
}

}  // namespace
}  // namespace korven::testing
