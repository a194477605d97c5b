/*
 * Puts the session into the game-over state and answers the lines that announce it.
 */
#include "engine/world/game_over.h"

namespace korven::world {

const std::vector<std::string> GAME_OVER_LINES = {
    "YOU WERE KILLED.",
    "GAME OVER.",
    "TYPE \"LOAD\" TO BEGIN YOUR PREVIOUS GAME.",
    "TYPE \"START\" TO BEGIN A NEW GAME.",
};

std::vector<std::string> enter_game_over(Game& game) {
    game.player.hp = 0;
    // Hp is zeroed before this check, so a repeat call still leaves it at 0.
    if (game.session_state == SessionState::GameOver) return {};
    game.session_state = SessionState::GameOver;
    return GAME_OVER_LINES;
}

}  // namespace korven::world
