/*
 * Checks LOAD and its menu synonyms. Missing, blocked and unreadable files change nothing. A good
 * file restores the saved world, ends a game over or interrupts a fight. A saved room that no
 * longer exists sends the hero to the last altar or to the start. save_in_chapel writes the file
 * the other tests load through a shared SaveFolder.
 */
#include <gtest/gtest.h>

#include "engine/presentation/rich_text.h"
#include "engine/save/saving.h"
#include "engine/session/session.h"
#include "engine/world/game_over.h"
#include "unit/save/save_fixture.h"

namespace korven::testing {
namespace {

using world::SessionState;

// A successful restore answers with kRestored, then the room name in its room markup.
std::vector<std::string> restored_in(std::string_view room_name) {
    return {save::kRestored, presentation::room_name_text(room_name)};
}

world::CommandResult menu(world::Game& game, std::string_view line) {
    return session::resolve_menu_command(game, parser::parse_command(line));
}

// A game saved in the chapel after the chest was opened, with the hero's gold at 5.
void save_in_chapel(world::Game& game) {
    play(game, "OPEN CHEST");
    // Set directly after the chest is opened, so a restored gold of 5 shows the value came from
    // the file.
    game.player.gold = 5;
    play(game, "N");
    ASSERT_EQ(play(game, "SAVE").lines.size(), 2u);
}

TEST(Load, WithoutAFileTheFolderIsMadeAndNothingChanges) {
    SaveFolder folder;
    world::Game game(chapel_content());
    game.session_state = SessionState::Menu;
    EXPECT_EQ(menu(game, "CONTINUE").lines, std::vector<std::string>{save::kNoSavedProgress});
    EXPECT_TRUE(fs::is_directory(folder.file().parent_path()));
    EXPECT_EQ(game.session_state, SessionState::Menu);
}

// A file lying where the saves folder would be made blocks it; LOAD then reports no saved progress
// rather than an unreadable file.
TEST(Load, AFolderThatCannotBeMadeFindsNoSave) {
    SaveFolder folder;
    write_text(folder.package() / "saves", "a file where the folder should be");
    world::Game game(chapel_content());
    EXPECT_EQ(play(game, "LOAD").lines, std::vector<std::string>{save::kNoSavedProgress});
}

// Each text is tried in three states. The menu stays the menu, a game over keeps hp 0, and a game
// in play keeps its opened chest.
TEST(Load, AnUnreadableSaveChangesNothingAnywhere) {
    const char* files[] = {"{\"player\": ",        "[1, 2]",        "\"text\"", "", "{\"a\": 1} x",
                           "{\"name\": \"\xff\"}", "\xef\xbb\xbf{}"};
    for (const char* text : files) {
        SCOPED_TRACE(text);
        SaveFolder folder;
        write_text(folder.file(), text);
        const std::vector<std::string> unreadable = {save::kUnreadableSave};

        world::Game at_menu(chapel_content());
        at_menu.session_state = SessionState::Menu;
        EXPECT_EQ(menu(at_menu, "LOAD").lines, unreadable);
        EXPECT_EQ(at_menu.session_state, SessionState::Menu);

        world::Game dead(chapel_content());
        world::enter_game_over(dead);
        EXPECT_EQ(menu(dead, "LOAD").lines, unreadable);
        EXPECT_EQ(dead.session_state, SessionState::GameOver);
        EXPECT_EQ(dead.player.hp, 0);

        world::Game playing(chapel_content());
        play(playing, "OPEN CHEST");
        EXPECT_EQ(play(playing, "LOAD").lines, unreadable);
        EXPECT_TRUE(playing.world.containers.find("CHEST_1")->is_open);
    }
}

TEST(Load, AtTheMenuTheSavedGameIsPlayed) {
    SaveFolder folder;
    world::Game first(chapel_content());
    save_in_chapel(first);

    world::Game game(chapel_content());
    game.session_state = SessionState::Menu;
    const world::CommandResult result = menu(game, "LOAD GAME");
    EXPECT_EQ(result.lines, restored_in("CHAPEL"));
    EXPECT_FALSE(result.consumed_time);
    EXPECT_EQ(game.session_state, SessionState::Playing);
    EXPECT_EQ(game.player.gold, 5);
    EXPECT_TRUE(game.world.containers.find("CHEST_1")->is_open);
}

TEST(Load, AfterAGameOverOnlyARestoreResumesPlay) {
    SaveFolder folder;
    world::Game game(chapel_content());
    save_in_chapel(game);
    // The hero steps south before dying, so the chapel position and hp 30 after RESUME differ from
    // the state at death.
    play(game, "S");
    world::enter_game_over(game);
    EXPECT_EQ(menu(game, "RESUME").lines, restored_in("CHAPEL"));
    EXPECT_EQ(game.session_state, SessionState::Playing);
    EXPECT_EQ(game.player.hp, 30);
    EXPECT_EQ(game.player.room_id, "chapel");
}

// Play goes on after the save: the chest's herbs are taken and the door opened; LOAD brings back
// the world as saved, and the random source the test injected stays.
TEST(Load, DuringPlayTheSavedWorldReturns) {
    SaveFolder folder;
    world::Game game(chapel_content());
    LowestRng rng;
    game.rng = &rng;
    save_in_chapel(game);
    play(game, "S");
    play(game, "OPEN BAG");
    play(game, "TAKE HERB FROM CHEST");
    // Gives 0 once no HERB entry is left, so the check below also holds when every herb was taken.
    auto herbs_in_chest = [&game] {
        const int* count = game.world.containers.find("CHEST_1")->contents.find("HERB");
        return count != nullptr ? *count : 0;
    };
    ASSERT_LT(herbs_in_chest(), 2);
    const world::CommandResult result = play(game, "LOAD");
    EXPECT_EQ(result.lines, restored_in("CHAPEL"));
    EXPECT_FALSE(result.consumed_time);
    EXPECT_EQ(herbs_in_chest(), 2);
    EXPECT_FALSE(game.world.bag().is_open);
    // The world is replaced but the Game's rng pointer is not, so an injected random source
    // survives the load.
    EXPECT_EQ(game.rng, &rng);
}

// LOAD is not refused in a fight: the fight's room takes its state as saved (no fight there
// then) and the hero stands in the chapel again.
TEST(Load, DuringAFightTheSavedRoomsReturn) {
    SaveFolder folder;
    world::Game game(chapel_content());
    LowestRng rng;
    game.rng = &rng;
    save_in_chapel(game);
    play(game, "OPEN DOOR");
    play(game, "N");
    // Opening the door and going north starts a fight. After LOAD the crypt has no combat and the
    // door is CLOSED again, as saved.
    ASSERT_TRUE(game.world.current_room(game.player).state.contains("combat"));
    EXPECT_EQ(play(game, "LOAD").lines, restored_in("CHAPEL"));
    EXPECT_FALSE(game.world.find_room("surface", "crypt")->state.contains("combat"));
    EXPECT_EQ(game.world.barriers["CHAPEL_DOOR"]["state"], "CLOSED");
}

// A crate smashed, or enemies released, after the save must not linger in the authored room
// fields the file does not hold: the restore starts from the authored world.
TEST(Load, RoomFieldsTheFileDoesNotHoldAreAsAuthored) {
    SaveFolder folder;
    world::Game game(chapel_content());
    save_in_chapel(game);
    // These room fields are changed directly and are not held by the file. Their authored values
    // after LOAD show the restore starts from the authored world.
    world::Room& camp = *game.world.find_room("surface", "camp");
    camp.containers.clear();
    camp.enemies.push_back("GHOUL");
    camp.destroyed_desc = "CHANGED.";
    play(game, "LOAD");
    const world::Room& again = *game.world.find_room("surface", "camp");
    EXPECT_EQ(again.containers, std::vector<std::string>{"CHEST_1"});
    EXPECT_TRUE(again.enemies.empty());
    EXPECT_EQ(again.desc(), "A COLD CAMP. A CHAPEL STANDS NORTH.");
}

// An unknown saved room puts the hero at the last altar, the chapel here, with kAwakenAtAltar.
// When the altar room is unknown too, the hero goes to the camp with kAwakenAtStart.
TEST(Load, ASaveFromAWorldWithoutItsRoomSaysWhereTheHeroAwakens) {
    SaveFolder folder;
    world::Game game(chapel_content());
    save_in_chapel(game);
    Json saved = Json::parse(read_text(folder.file()));
    saved["player"]["room_id"] = "sunken nave";
    write_text(folder.file(), saved.dump());
    EXPECT_EQ(play(game, "LOAD").lines,
              (std::vector<std::string>{save::kRestored, presentation::room_name_text("CHAPEL"),
                                        save::kAwakenAtAltar}));
    saved["player"]["last_altar_room_id"] = "gone";
    write_text(folder.file(), saved.dump());
    EXPECT_EQ(play(game, "LOAD").lines,
              (std::vector<std::string>{save::kRestored, presentation::room_name_text("CAMP"),
                                        save::kAwakenAtStart}));
}

}  // namespace
}  // namespace korven::testing
