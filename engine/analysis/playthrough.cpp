/*
 * Plays one game through the real parser and session, so every command the search types acts as it
 * would for a player. The constructor points the game at one shared random source; type records
 * the command, raises the hero's hit points while it runs, resolves it, wins any fight it opened,
 * then restores the hero. The bag helpers, coin cashing and torch lighting all go through type, so
 * each of their commands also lands in the route.
 */
#include "engine/analysis/playthrough.h"

#include <algorithm>

#include "engine/combat/boss_rewards.h"
#include "engine/combat/defeat.h"
#include "engine/combat/finale.h"
#include "engine/combat/turn_flow.h"
#include "engine/parser/command_parser.h"
#include "engine/session/dispatch.h"
#include "engine/world/bag.h"
#include "engine/world/combatants.h"
#include "engine/world/torch_light.h"

namespace korven::analysis {

using world::Game;

namespace {

// The least every draw can give; see the class comment.
class LeastRng : public world::Rng {
  public:
    // A draw over exactly 1 to 100 gives 100; every other range gives its low end, so randint(3,
    // 9) returns 3.
    int randint(int low, int high) override { return low == 1 && high == 100 ? 100 : low; }
};

// Holds no state, so every copy of a Playthrough can point at this one instance without the copies
// affecting each other.
LeastRng& least_rng() {
    static LeastRng rng;
    return rng;
}

// Enough hit points that no blow in an arrival or a trap ends the game mid-search.
constexpr int kUnharmed = 1'000'000;

constexpr const char* kGoldCoin = "GOLD COIN";

bool holds_torch(const world::Player& player) {
    return player.eq_l == world::kTorch || player.eq_r == world::kTorch;
}

}  // namespace

void answer_finale_offer(world::Game& game) {
    if (combat::finale_choice_pending(game)) session::resolve(game, parser::parse_command("NO"));
}

std::string room_key(const world::Room& room) {
    return room.def->floor_id + "/" + room.def->id;
}

std::string room_label(const world::Room& room) {
    return room_key(room) + " " + room.def->name;
}

Playthrough::Playthrough(std::shared_ptr<const content::ContentTables> tables)
    : game(std::move(tables)) {
    game.rng = &least_rng();
}

world::CommandResult Playthrough::type(std::string_view line) {
    route.emplace_back(line);
    game.player.hp = kUnharmed;
    // The high hit points set just above keep an arrival blow or a trap from ending the game while
    // this command resolves.
    world::CommandResult result = session::resolve(game, parser::parse_command(line));
    // Runs after the command so that any fight it opened is over before the next command is typed.
    win_fights();
    // Restores the hero after the command and its fights: full hit points and no conditions.
    game.player.hp = game.player.max_hp;
    game.player.statuses = Json::object();
    return result;
}

void Playthrough::win_fights() {
    // A finale may raise a new boss when one falls; a few rounds cover every phase.
    for (int round = 0; round < 8; ++round) {
        std::vector<world::Combatant> living = world::living_enemies(game);
        if (living.empty()) break;
        // Recorded before the enemies die, so the gear listed is what the hero held when the fight
        // began.
        FightRecord record{room_label(here()), {}, {}};
        for (const world::Combatant& enemy : living)
            record.enemies.push_back(enemy.name());
        for (world::EquipmentPlace place : world::EQUIPMENT_PLACES)
            if (const auto& held = game.player.*place) record.gear.push_back(*held);
        fights.push_back(std::move(record));
        for (world::Combatant& enemy : living) {
            // Hit points go to zero first, then the game's own defeat handling runs, so drops and
            // rewards follow the game's rules.
            enemy.set_hp(0);
            combat::resolve_enemy_defeat(game, enemy);
        }
        combat::finalize_dead_boss_rewards(game);
        combat::current_combat_state(game);
        // Declining a pending offer here leaves no offer to hold the next round's fight or the
        // next typed command.
        answer_finale_offer(game);
    }
}

void Playthrough::open_bag() {
    if (!world::bag_open(game)) type("OPEN BAG");
}

void Playthrough::close_bag() {
    if (world::bag_open(game)) type("CLOSE BAG");
}

void Playthrough::note_blind(const world::Room& room) {
    const std::string label = room_label(room);
    if (std::find(blind.begin(), blind.end(), label) == blind.end()) blind.push_back(label);
}

void Playthrough::cash_coins() {
    const int coins = world::carried_item_quantity(game, kGoldCoin);
    // With no coins in the bag nothing is typed. With 3 coins the loop types three drops, then one
    // take lifts the whole stack from the floor.
    if (coins < 1) return;
    open_bag();
    for (int coin = 0; coin < coins; ++coin)
        type("DROP GOLD COIN");
    type("TAKE GOLD COIN");
}

bool Playthrough::make_light() {
    world::Player& player = game.player;
    auto burning = [&] {
        return player.torch_lit && player.torch_dark_rooms_left > 0 && holds_torch(player);
    };
    // An already burning torch in hand needs no command.
    if (burning()) return true;
    // Each step is checked against what the game did; a refused one is kept for the report.
    auto step = [&](const std::string& command, auto&& done) {
        const world::CommandResult result = type(command);
        if (done()) return true;
        // Keeps the refused command and the first line of the game's answer, or the command alone
        // when the game gave no text.
        light_refused = command + ": " + (result.lines.empty() ? "" : result.lines.front());
        return false;
    };
    // Equipping needs a torch in the bag and an open bag; a torch already in hand skips this.
    if (!holds_torch(player)) {
        if (world::carried_item_quantity(game, world::kTorch) < 1) return false;
        open_bag();
        if (!step("EQUIP TORCH", [&] { return holds_torch(player); })) return false;
    }
    // Oil is needed only when the torch is not oiled with uses left; it also needs a flask in the
    // bag and an open bag.
    if (!(player.torch_oiled && player.torch_dark_rooms_left > 0)) {
        if (world::carried_item_quantity(game, "OIL") < 1) return false;
        open_bag();
        if (!step("OIL TORCH", [&] { return player.torch_oiled; })) return false;
    }
    // The torch is lit with the bag closed; success is judged by the same test that opened this
    // method.
    close_bag();
    if (!step("LIGHT TORCH", burning)) return false;
    // A torch that lights clears any earlier refusal from the report.
    light_refused.clear();
    return true;
}

}  // namespace korven::analysis
