#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::analysis {

// A fight the search walked through, with what the hero wore and held at that moment.
struct FightRecord {
    std::string room;                  // "FLOOR_ID/ROOM_ID NAME"
    std::vector<std::string> enemies;  // enemy ids in the room's order
    std::vector<std::string> gear;     // equipment places that hold something
};

// One game played by typed commands through the real session, as a player would. The search
// keeps many of them side by side, so copies must be independent: the game is a value and the
// random source it points to is a stateless one shared by all.
//
// Model choices the real rules leave open, made here once:
// - every fight is won at once: the room's fighters die through the game's own defeat and boss
//   reward functions, and the hero's hit points and conditions are restored afterwards;
// - random draws give the least they can: a percent chance succeeds only when it is certain (no
//   loot that may not drop, no disarm that may fail), and a range gives its minimum (the gold
//   of a crate).
class Playthrough {
  public:
    explicit Playthrough(std::shared_ptr<const content::ContentTables> tables);

    world::Game game;
    std::vector<std::string> route;   // every command typed so far
    std::vector<FightRecord> fights;  // in the order they were fought
    std::vector<std::string> losses;  // keys used up while another lock still wanted them
    std::map<std::string, std::string> too_heavy;  // item -> "(weight W) does not fit ..."
    std::string light_refused;  // the command and answer that last kept the torch from burning
    // A fair playthrough enters a dark room only under the torch's light; the others may cross
    // one blind, as the game allows, and note it.
    bool fair = false;
    std::vector<std::string> blind;  // labels of the dark rooms entered without light, in order

    void note_blind(const world::Room& room);
    // Turns coins in the bag into gold: drops them one by one and takes the stack from the floor.
    void cash_coins();

    // Types one command: parses it, resolves it through the session, wins any fight it opened.
    world::CommandResult type(std::string_view line);

    // The bag open (for taking, unlocking, oiling) or closed (for walking); no command when it
    // already is.
    void open_bag();
    void close_bag();

    // Whether the player holds a torch that will light the next dark room, lighting it (and
    // oiling it from the bag first when needed) if it does not. False when it cannot.
    bool make_light();

    // The player's room.
    world::Room& here() { return game.world.current_room(game.player); }

  private:
    void win_fights();
};

// A finale's offer holds every command until it is answered. The analyses decline it, so the
// hero meets the next boss with the gear the route gave, and the fights go on to the last phase.
// Nothing when no offer waits.
void answer_finale_offer(world::Game& game);

// "floor/room", the key the search uses for a room.
std::string room_key(const world::Room& room);
// "floor/room NAME" for reports.
std::string room_label(const world::Room& room);

}  // namespace korven::analysis
