#include "engine/analysis/fighter.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string_view>
#include <vector>

#include "engine/combat/finale.h"
#include "engine/combat/reach.h"
#include "engine/combat/turn_flow.h"
#include "engine/parser/command_parser.h"
#include "engine/session/dispatch.h"
#include "engine/world/bag.h"
#include "engine/world/combatants.h"
#include "engine/world/hands.h"

namespace korven::analysis {

namespace {

using content::ItemDef;
using world::Game;

// A fight longer than this, or one where the enemies' hit points reach no new low for this many
// turns, is going nowhere (they heal, guard or dodge as fast as the fighter strikes): lost.
constexpr int kMostTurns = 150;
constexpr int kTurnsWithoutProgress = 30;
constexpr int kHealBelowPercent = 40;

world::CommandResult type(Game& game, std::string_view line) {
    return session::resolve(game, parser::parse_command(line));
}

// Twice the mean damage of a strike, plus what the weapon adds to the hero's attack. A weapon
// of the weapons file comes before anything else that strikes (a torch, a whetstone).
int strike_score(const ItemDef& item) {
    const int weapon = item.category == content::ItemCategory::Weapons ? 1000 : 0;
    return weapon + item.damage_min + item.damage_max + 2 * item.attack;
}

int worn_score(const ItemDef& item) {
    return 2 * item.defense + item.attack + item.speed;
}

bool strikes(const Game& game, const std::optional<std::string>& id) {
    if (!id) return false;
    const ItemDef* item = game.tables().item(*id);
    return item != nullptr && item->strikes();
}

std::vector<std::string> possessed_ranked(const Game& game, auto&& eligible, auto&& score) {
    std::vector<std::string> ids;
    for (const std::string& id : world::possessed_items(game)) {
        const ItemDef* item = game.tables().item(id);
        if (item != nullptr && eligible(*item)) ids.push_back(id);
    }
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        return score(*game.tables().item(a)) > score(*game.tables().item(b));
    });
    return ids;
}

void equip_best_weapon(Game& game) {
    const auto weapons = possessed_ranked(
        game,
        [](const ItemDef& item) {
            return item.category == content::ItemCategory::Weapons && item.strikes() &&
                   item.hands != content::HandRule::None;
        },
        strike_score);
    for (const std::string& id : weapons) {
        if (game.player.eq_l == id || game.player.eq_r == id) return;  // the best it can hold
        if (world::carried_item_quantity(game, id) < 1) continue;
        for (std::string_view hand : {"", " RIGHT"}) {
            type(game, "EQUIP " + id + std::string(hand));
            if (game.player.eq_l == id || game.player.eq_r == id) return;
        }
    }
}

void equip_best_worn(Game& game) {
    for (world::WornSlot slot :
         {world::WornSlot::Head, world::WornSlot::Body, world::WornSlot::Accessory}) {
        const auto worn = possessed_ranked(
            game, [&](const ItemDef& item) { return world::wearable_slot(game, item.id) == slot; },
            worn_score);
        if (worn.empty() || world::worn_place(game.player, slot) == worn.front()) continue;
        if (world::carried_item_quantity(game, worn.front()) > 0)
            type(game, "EQUIP " + worn.front());
    }
}

void hone_for_boss(Game& game) {
    const std::optional<std::string> weapon = striking_weapon(game);
    if (!weapon || !game.tables().item_or_undefined(*weapon).sharpenable) return;
    for (const std::string& id : world::possessed_items(game))
        if (id == "WHETSTONE" && game.tables().item_or_undefined(id).is_whetstone()) {
            type(game, "SHARPEN " + *weapon);
            return;
        }
}

// The healing item that heals most, in the bag; none when it holds none.
std::optional<std::string> best_healing(const Game& game) {
    std::optional<std::string> best;
    int most = 0;
    for (const auto& [id, quantity] : game.world.bag().contents) {
        const ItemDef* item = game.tables().item(id);
        if (quantity < 1 || item == nullptr || !item->effect || !item->effect->hp) continue;
        if (*item->effect->hp > most) {
            most = *item->effect->hp;
            best = id;
        }
    }
    return best;
}

// The hand that strikes: the one holding the best weapon, else an empty one (a fist), else left.
std::string_view striking_hand(const Game& game) {
    const std::optional<std::string> weapon = striking_weapon(game);
    if (weapon) return game.player.eq_l == weapon ? "LEFT" : "RIGHT";
    if (!game.player.eq_l) return "LEFT";
    if (!game.player.eq_r) return "RIGHT";
    return "LEFT";
}

std::string next_command(Game& game, const std::vector<world::Combatant>& living) {
    const world::Player& player = game.player;
    if (player.hp * 100 < player.max_hp * kHealBelowPercent) {
        if (const std::optional<std::string> herb = best_healing(game))
            return world::bag_open(game) ? "USE " + *herb : "OPEN BAG";
    }
    for (const world::Combatant& enemy : living)
        if (enemy.prepared() != nullptr) return "DODGE";
    const std::string_view hand = striking_hand(game);
    const std::optional<std::string>& held = hand == "LEFT" ? game.player.eq_l : game.player.eq_r;
    std::size_t target = 0;
    for (std::size_t index = 0; index < living.size(); ++index) {
        if (!combat::weapon_reaches(game, strikes(game, held) ? held : std::nullopt,
                                    combat::enemy_range(living[index])))
            continue;
        if (target == 0 || living[index].hp() < living[target - 1].hp()) target = index + 1;
    }
    if (target == 0) return "ADVANCE 1";
    return "ATTACK " + std::to_string(target) + " " + std::string(hand);
}

}  // namespace

std::optional<std::string> striking_weapon(const Game& game) {
    std::optional<std::string> best;
    for (const std::optional<std::string>& held : {game.player.eq_l, game.player.eq_r}) {
        if (!strikes(game, held)) continue;
        if (!best || strike_score(game.tables().item_or_undefined(*held)) >
                         strike_score(game.tables().item_or_undefined(*best)))
            best = held;
    }
    return best;
}

void ready_for_fight(Game& game, bool boss) {
    if (combat::finale_choice_pending(game) || !world::living_enemies(game).empty()) return;
    const bool was_open = world::bag_open(game);
    if (!was_open) type(game, "OPEN BAG");
    equip_best_weapon(game);
    equip_best_worn(game);
    if (boss) hone_for_boss(game);
    if (!was_open) type(game, "CLOSE BAG");
}

FightOutcome fight(Game& game, const std::optional<std::string>& command) {
    FightOutcome outcome;
    if (command) type(game, *command);
    // Leaving the room (a retreat rope, a fall) ends the fight unwon.
    const std::string floor = game.player.floor_id;
    const std::string room = game.player.room_id;
    // The fighters met at the start; a finale's next boss is another fight.
    std::set<std::string> met;
    for (const world::Combatant& enemy : world::living_enemies(game))
        met.insert(enemy.label());
    std::optional<int> hp_after_reward;
    auto any_met_alive = [&](const std::vector<world::Combatant>& living) {
        return std::any_of(living.begin(), living.end(), [&](const world::Combatant& enemy) {
            return met.contains(enemy.label());
        });
    };
    int lowest = INT_MAX;
    int progress_turn = 0;
    while (outcome.turns < kMostTurns && outcome.turns - progress_turn < kTurnsWithoutProgress) {
        if (game.player.hp <= 0) return outcome;
        if (game.player.floor_id != floor || game.player.room_id != room) return outcome;
        const std::vector<world::Combatant> living = world::living_enemies(game);
        int standing = 0;
        for (const world::Combatant& enemy : living)
            if (met.contains(enemy.label())) standing += enemy.hp();
        if (standing < lowest) {
            lowest = standing;
            progress_turn = outcome.turns;
        }
        if (!any_met_alive(living)) {
            outcome.won = true;
            outcome.hp_left = hp_after_reward.value_or(game.player.hp);
            return outcome;
        }
        std::string line = next_command(game, living);
        // A boss's reward heals the hero in the blow that kills it: what is left is counted
        // from before that blow.
        const int hp_before = game.player.hp;
        const std::size_t rewards = game.player.boss_rewards_claimed.size();
        world::CommandResult result = type(game, line);
        if (!result.consumed_time) {
            // Refused (out of reach, nothing to close in on): a stance still spends the turn.
            line = "BLOCK";
            result = type(game, line);
            if (!result.consumed_time) return outcome;
        }
        if (line.starts_with("USE ")) ++outcome.healing_used;
        ++outcome.turns;
        if (game.player.boss_rewards_claimed.size() > rewards && game.player.hp > 0)
            hp_after_reward = std::min(game.player.hp, hp_before);
    }
    return outcome;
}

}  // namespace korven::analysis
