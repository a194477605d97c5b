/*
 * Drives the save verbs through play on the chapel fixture and checks what saving changes in the
 * game and on disk; each test works in its own SaveFolder. Away from an altar, or during a fight,
 * the verb refuses and nothing changes. At the altar it heals, cleanses, records the last altar
 * and writes the file. A folder in the file's place, a file where the saves folder should be, or a
 * file-size limit must leave the old save intact with the healing and altar already done. A save
 * removes temporary files of dead processes only.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/save/saving.h"
#include "engine/world/room_state.h"
#include "unit/save/save_fixture.h"

namespace korven::testing {
namespace {

// Only the room changes; the floor and everything else stay as the chapel content builds them.
world::Game chapel_game_at(std::string_view room) {
    world::Game game(chapel_content());
    game.player.room_id = std::string(room);
    return game;
}

TEST(SaveVerb, AwayFromAnAltarNothingChanges) {
    SaveFolder folder;
    world::Game game = chapel_game_at("camp");
    game.player.hp = 5;
    game.player.statuses = Json::parse(R"({"POISON": {"damage": 1, "duration": 3}})");
    // PRAY, SAVE and KNEEL all reach the same save path in these tests.
    const world::CommandResult result = play(game, "PRAY");
    EXPECT_EQ(result.lines,
              std::vector<std::string>{"YOU CAN ONLY RECORD YOUR PROGRESS AT AN ALTAR."});
    // A refused save costs no turn, and the status, hp and file checks below show nothing else
    // moved either.
    EXPECT_FALSE(result.consumed_time);
    EXPECT_EQ(game.player.hp, 5);
    EXPECT_TRUE(game.player.statuses.contains("POISON"));
    EXPECT_FALSE(game.player.last_altar_room_id);
    EXPECT_FALSE(fs::exists(folder.file()));
}

TEST(SaveVerb, DuringAFightAtAnAltarNothingChanges) {
    SaveFolder folder;
    world::Game game = chapel_game_at("chapel");
    world::Room& chapel = game.world.current_room(game.player);
    chapel.enemies = {"GHOUL"};
    // Starting combat in the chapel is enough to block the save, even though the room holds an
    // altar.
    world::RoomState(chapel).start_combat(world::Turn::Player);
    game.player.hp = 5;
    EXPECT_EQ(play(game, "SAVE").lines, std::vector<std::string>{"YOU CANNOT SAVE DURING COMBAT."});
    EXPECT_EQ(game.player.hp, 5);
    EXPECT_FALSE(game.player.last_altar_room_id);
    EXPECT_FALSE(fs::exists(folder.file()));
}

TEST(SaveVerb, HealsCleansesMarksTheRetreatPointAndRecordsTheHealedHero) {
    SaveFolder folder;
    world::Game game = chapel_game_at("chapel");
    game.player.hp = 5;
    game.player.statuses = Json::parse(R"({"POISON": {"damage": 1, "duration": 3}})");
    play(game, "KNEEL");
    // 30 is the built max_hp. The file is written after healing, so it records 30 and not 5.
    EXPECT_EQ(game.player.hp, 30);
    EXPECT_TRUE(game.player.statuses.empty());
    EXPECT_EQ(game.player.last_altar_floor_id, "surface");
    EXPECT_EQ(game.player.last_altar_room_id, "chapel");
    const Json saved = Json::parse(read_text(folder.file()));
    EXPECT_EQ(saved["player"]["hp"], 30);
    EXPECT_EQ(saved["player"]["statuses"], Json::object());
    EXPECT_EQ(saved["player"]["inventory"], Json::object());
    EXPECT_EQ(saved["player"]["boss_rewards_claimed"], Json::array());
    EXPECT_EQ(saved["turns"], 0);
}

// The folder left after a failed write: the old save, nothing else.
void expect_only_the_old_save(const SaveFolder& folder, std::string_view old_text) {
    EXPECT_EQ(read_text(folder.file()), old_text);
    // Any other entry, such as a leftover temporary file, fails this check.
    for (const auto& entry : fs::directory_iterator(folder.file().parent_path()))
        EXPECT_EQ(entry.path().filename(), "korven_save.json");
}

TEST(SaveVerb, AFailedWriteKeepsTheOldSaveAndTheBlessing) {
    struct Case {
        const char* name;
        void (*arrange)(const SaveFolder&);
        const char* line;
    };
    const Case cases[] = {
        // The save's own place taken by a folder: the rename cannot replace it, even for root.
        {"place is a folder",
         [](const SaveFolder& f) { fs::create_directories(f.file() / "inside"); },
         "YOUR PROGRESS COULD NOT BE SAVED: IS A DIRECTORY."},
        {"saves is a file",
         [](const SaveFolder& f) { write_text(f.package() / "saves", "not a folder"); },
         "YOUR PROGRESS COULD NOT BE SAVED: NOT A DIRECTORY."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder folder;
        c.arrange(folder);
        world::Game game = chapel_game_at("chapel");
        game.player.hp = 5;
        const world::CommandResult result = play(game, "SAVE");
        // The kneel line comes first, then the write error, so the blessing happens before the
        // write is tried.
        EXPECT_EQ(result.lines, (std::vector<std::string>{save::kKneel, c.line}));
        EXPECT_FALSE(result.consumed_time);
        // Healing and the last altar remain although nothing was written.
        EXPECT_EQ(game.player.hp, 30);
        EXPECT_EQ(game.player.last_altar_room_id, "chapel");
    }
}

// A file-size limit stops the write half way: the process lives on (no SIGXFSZ death), the old
// save is whole and the temporary file is gone. Run in a child so the limit stays there.
TEST(SaveVerb, AFileSizeLimitLeavesTheOldSaveWhole) {
    SaveFolder folder;
    const std::string old_text = "{\"turns\": 7}";
    write_text(folder.file(), old_text);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set only in the forked child. The save text must exceed 256 bytes for the write to stop
        // part way.
        struct rlimit limit {
            256, 256
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        world::Game game = chapel_game_at("chapel");
        // gtest expectations in the child would not reach the parent, so the result travels back
        // as the exit code.
        const world::CommandResult result = save::save_game(game);
        const bool right = result.lines.size() == 2 &&
                           result.lines[1] == "YOUR PROGRESS COULD NOT BE SAVED: FILE TOO LARGE.";
        ::_exit(right ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A death from a signal, such as SIGXFSZ, shows here instead of as a wrong exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_only_the_old_save(folder, old_text);
}

TEST(SaveVerb, ASecondSaveReplacesTheFirst) {
    SaveFolder folder;
    world::Game game = chapel_game_at("chapel");
    play(game, "SAVE");
    game.player.gold = 12;
    play(game, "SAVE");
    EXPECT_EQ(Json::parse(read_text(folder.file()))["player"]["gold"], 12);
    // Reads the new file as the expected text, so the check only proves that no stray file remains
    // beside it.
    expect_only_the_old_save(folder, read_text(folder.file()));
}

// A game killed while saving leaves its temporary file; the next save clears it, but never the
// file of a game that is still running.
TEST(SaveVerb, ASaveClearsTheTemporaryFilesOfKilledGamesOnly) {
    SaveFolder folder;
    // A child that exits at once and is reaped yields a pid that no longer runs.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const fs::path saves = folder.package() / "saves";
    fs::create_directories(saves);
    const fs::path abandoned = saves / (".korven_save.json.tmp-" + std::to_string(gone));
    // pid 1 stays alive on Unix, so its file must survive. A suffix that is no number must survive
    // too.
    const fs::path running = saves / ".korven_save.json.tmp-1";
    const fs::path unrelated = saves / ".korven_save.json.tmp-notes";
    for (const fs::path& path : {abandoned, running, unrelated})
        std::ofstream(path) << "{";
    world::Game game = chapel_game_at("chapel");
    play(game, "SAVE");
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(unrelated));
    EXPECT_TRUE(fs::exists(folder.file()));
}

}  // namespace
}  // namespace korven::testing
