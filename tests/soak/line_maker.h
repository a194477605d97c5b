#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"
#include "tests/support/seeded_rng.h"

namespace korven::soak {

// Typed lines for random play: every verb and fixed phrase of the command language, with the
// names the player can see (the room's things, the bag, the hands), names from elsewhere in the
// world, shortened and misspelt names, and garbage. The mix leans towards lines that do
// something, so play goes deep enough to meet fights, vendors and altars.
class LineMaker {
  public:
    explicit LineMaker(const world::Game& game);

    std::string next(const world::Game& game, testing::SeededRng& draw);

  private:
    std::string playing_line(const world::Game& game, testing::SeededRng& draw);
    // What a player who means to get on would type here: fight what is in the room, take what
    // lies about, open, unlock, burn and break the way on, tend the torch, trade, save.
    std::vector<std::string> purposeful_lines(const world::Game& game) const;
    std::string name(const world::Game& game, testing::SeededRng& draw);
    std::vector<std::string> names_in_view(const world::Game& game) const;

    std::vector<std::string> verb_words_;
    std::vector<std::string> fixed_phrases_;
    std::vector<std::string> directions_;
    std::vector<std::string> item_ids_;
    std::vector<std::string> enemy_ids_;
};

}  // namespace korven::soak
