#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/content/settings.h"
#include "engine/world/command_result.h"
#include "engine/world/records.h"
#include "engine/world/rng.h"
#include "engine/world/world.h"

namespace korven::world {

// Where the session stands: at the start menu, in play, or at the game-over prompt.
enum class SessionState { Menu, Playing, GameOver };

// The running game: everything that changes while one game is played. Every action takes it
// as its first argument.
struct Game {
    std::shared_ptr<const content::ContentTables> content;  // read-only for the whole process
    Json settings;
    Player player;
    World world;
    Rng* rng = nullptr;  // injected source; the process-wide one when absent
    bool running = true;
    SessionState session_state = SessionState::Playing;
    // What happened during the command being resolved, never saved: the ordinary enemy blows
    // that have landed on the player (a command that opens a fight compares the count before and
    // after), and the authored dialogue blocks shown, in order, so that the session paces exactly
    // those lines.
    std::uint64_t ordinary_blows_taken = 0;
    std::vector<PresentationBlock> dialogue_shown;

    // A game ready for play: the player from the settings, a new world, the start room visited.
    explicit Game(std::shared_ptr<const content::ContentTables> tables);

    // A game at the start menu, before START or LOAD: both lay out a world of their own, so none
    // is built for the menu and the title shows without that wait.
    static Game at_title(std::shared_ptr<const content::ContentTables> tables);

    const content::ContentTables& tables() const { return *content; }

  private:
    struct NoWorld {};
    Game(std::shared_ptr<const content::ContentTables> tables, NoWorld);
};

// Draws: `randint` is inclusive; `chance` succeeds when a draw from 1 to 100 is at most `percent`.
int randint(Game& game, int low, int high);
bool chance(Game& game, int percent);

// An integer setting of the game's settings, or its default.
int game_setting(const Game& game, std::string_view section, std::string_view field, int fallback);
int game_setting(const Game& game, const content::IntSetting& key);

// The player built from the settings' `player` and `starting_equipment` sections.
Player player_from_settings(const Json& settings);

}  // namespace korven::world
