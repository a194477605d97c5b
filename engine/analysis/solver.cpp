#include "engine/analysis/solver.h"

#include <chrono>
#include <functional>
#include <queue>
#include <set>
#include <unordered_set>

#include "engine/analysis/explain.h"
#include "engine/analysis/routes.h"
#include "engine/analysis/world_facts.h"
#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/world/bag.h"
#include "engine/world/barrier_view.h"
#include "engine/world/combatants.h"
#include "engine/world/name_resolution.h"
#include "engine/world/room_state.h"
#include "engine/world/torch_light.h"

namespace korven::analysis {

using world::Barrier;
using world::Container;
using world::Game;
using world::Room;

namespace {

// What the player can do in a room. An action is safe when it can only add to what the player
// has or where they can go; the others (spending gold, giving an item away, using up a key that
// another lock still wants) are where the search branches.
enum class Kind {
    Visit,  // walk in: a fight there is won and its loot falls
    Take,
    TakeFrom,
    BreakCrate,
    OpenContainer,
    UnlockChest,
    OpenBarrier,
    UnlockBarrier,
    BreakBarrier,
    BurnBarrier,
    Buy,
    Give,
    Offer,
    CashCoins,  // coins in the bag dropped and taken up again as gold
};

struct Action {
    Kind kind;
    std::string room;    // room key where it is done
    std::string target;  // container id, barrier id or vendor id
    std::string item;    // item, key or ware
    std::string route;   // a barrier's route key from the room

    std::string id() const {
        return std::to_string(static_cast<int>(kind)) + "|" + room + "|" + target + "|" + item +
               "|" + route;
    }
};

// The phrase that names this container from the player's room, with its number when several
// share the name.
std::string container_phrase(Game& game, const Container& container) {
    std::string name = text::upper(container.name);
    auto names_it = [&](const std::string& phrase) {
        world::ContainerMatch match = world::resolve_container_name(game, phrase);
        return !match.ambiguous && match.container == &container;
    };
    if (names_it(name)) return name;
    for (int number = 1; number <= 20; ++number)
        if (names_it(name + " " + std::to_string(number)))
            return name + " " + std::to_string(number);
    return name;
}

std::string barrier_phrase(Game& game, const std::string& route, Json& record) {
    const Barrier barrier(record);
    for (const std::string& term : world::barrier_terms(route, barrier)) {
        world::BarrierMatch match = world::resolve_barrier(game, term);
        if (!match.ambiguous && match.barrier == &record) return term;
    }
    return barrier.name();
}

std::string vendor_suffix(Game& game, const world::Vendor& vendor, std::string_view joint) {
    int here = 0;
    for (const std::string& id : game.world.current_room(game.player).vendors)
        if (game.world.vendors.find(id) != nullptr) ++here;
    return here > 1 ? std::string(joint) + text::upper(vendor.name) : std::string();
}

bool burns_with_torch(const Barrier& barrier) {
    return barrier.burn_tool() && text::upper(*barrier.burn_tool()) == world::kTorch;
}

// Opens the bag and, when the item is held or worn rather than in the bag, puts it there: an
// offering and an exchange take only what the open bag holds.
void bring_to_bag(Playthrough& play, const std::string& item) {
    play.open_bag();
    if (world::carried_item_quantity(play.game, item) < 1) play.type("UNEQUIP " + item);
}

// Carries out the action where the player stands.
void apply(Playthrough& play, const Action& action) {
    Game& game = play.game;
    switch (action.kind) {
        case Kind::Visit:
            return;
        case Kind::Take:
            if (action.item != "GOLD COIN") play.open_bag();
            play.type("TAKE " + action.item);
            return;
        case Kind::TakeFrom: {
            Container* container = game.world.containers.find(action.target);
            play.open_bag();
            // Coins weigh nothing and are worth only all together; one command moves one unit.
            const int* held = container->contents.find(action.item);
            const int units = action.item == "GOLD COIN" && held != nullptr ? *held : 1;
            for (int unit = 0; unit < units; ++unit)
                play.type("TAKE " + action.item + " FROM " + container_phrase(game, *container));
            return;
        }
        case Kind::CashCoins:
            play.cash_coins();
            return;
        case Kind::BreakCrate:
            play.type("BREAK " +
                      container_phrase(game, *game.world.containers.find(action.target)));
            return;
        case Kind::OpenContainer:
            play.type("OPEN " + container_phrase(game, *game.world.containers.find(action.target)));
            return;
        case Kind::UnlockChest:
            play.open_bag();
            play.type("UNLOCK " +
                      container_phrase(game, *game.world.containers.find(action.target)) +
                      " WITH " + action.item);
            return;
        case Kind::Offer:
            bring_to_bag(play, action.item);
            play.type("PUT " + action.item + " IN " +
                      container_phrase(game, *game.world.containers.find(action.target)));
            return;
        case Kind::OpenBarrier:
        case Kind::UnlockBarrier:
        case Kind::BreakBarrier:
        case Kind::BurnBarrier: {
            Json* record = content::find_member(game.world.barriers, action.target);
            if (record == nullptr) return;
            const Barrier barrier(*record);
            // Only the torch must burn; any other tool the game takes at its word.
            if (action.kind == Kind::BurnBarrier && burns_with_torch(barrier) && !play.make_light())
                return;
            if (action.kind == Kind::UnlockBarrier) play.open_bag();
            const std::string phrase = barrier_phrase(game, action.route, *record);
            if (action.kind == Kind::OpenBarrier) play.type("OPEN " + phrase);
            if (action.kind == Kind::UnlockBarrier)
                play.type("UNLOCK " + phrase + " WITH " + action.item);
            if (action.kind == Kind::BreakBarrier) play.type("BREAK " + phrase);
            if (action.kind == Kind::BurnBarrier) play.type("BURN " + phrase);
            return;
        }
        case Kind::Buy: {
            const world::Vendor* vendor = game.world.vendors.find(action.target);
            play.type("BUY " + action.item + vendor_suffix(game, *vendor, " FROM "));
            return;
        }
        case Kind::Give: {
            const world::Vendor* vendor = game.world.vendors.find(action.target);
            bring_to_bag(play, action.item);
            play.type("GIVE " + action.item + vendor_suffix(game, *vendor, " TO "));
            return;
        }
    }
}

// Everything the player could do now, nearest room first, safe and branching apart.
struct Options {
    std::vector<Action> safe;
    std::vector<Action> branching;
};

bool fits(const Game& game, std::string_view item) {
    return world::container_can_hold_one(game, game.world.bag(), item);
}

// What would open a way that is shut at the edge of the reach now: the keys of the barriers on
// routes out of it and of the locked chests in it, oil and the torch when a dark room or
// something to burn waits beyond it, a weapon while an altar in it waits. Buying anything else
// cannot take the hero further, so the search does not branch on it.
std::set<std::string> wanted_at_edge(Game& game, const Reach& reach, const WorldFacts& facts) {
    std::set<std::string> wanted;
    auto want_light = [&] {
        if (!world::player_possesses_item(game, world::kTorch))
            wanted.insert(std::string(world::kTorch));
        wanted.insert("OIL");
    };
    for (const std::string& key : reach.order) {
        Room& room = *reach.rooms.at(key).room;
        for (const RouteStep& step : routes_from(game.world, room)) {
            if (step.to == nullptr || reach.contains(room_key(*step.to))) continue;
            // In a fair playthrough the dark room beyond the light is the edge; a second flask
            // is wanted as much as the first.
            if (costs_light(game, *step.to)) want_light();
            Json* record = world::barrier_for(game.world, room, step.route);
            if (record == nullptr) continue;
            const Barrier barrier(*record);
            if (burns_with_torch(barrier) && barrier.blocks_passage() && !torch_can_burn(game))
                want_light();
            for (const std::string& needed : keys_still_wanted(barrier))
                wanted.insert(needed);
        }
        for (const std::string& id : room.containers) {
            const Container* container = game.world.containers.find(id);
            if (container == nullptr || container->is_broken) continue;
            if (container->is_locked && container->key_name)
                wanted.insert(text::upper(*container->key_name));
            if (container->sacrifice_type && !container->sacrifice_complete)
                wanted.insert(facts.weapons.begin(), facts.weapons.end());
        }
    }
    // Gold is wanted when a vendor asks more for one of these than the hero has: an exchange
    // that hands out coins then leads on as well.
    for (const auto& [id, vendor] : game.world.vendors)
        for (const auto& [ware, entry] : vendor.inventory.items()) {
            const Json* price = content::find_member(entry, "price");
            if (wanted.count(ware) != 0 && price != nullptr && price->is_number_integer() &&
                price->get<int>() > game.player.gold)
                wanted.insert("GOLD COIN");
        }
    return wanted;
}

// Whether an exchange still open takes coins: then coins in the bag may be worth more as coins.
bool coins_wanted_in_trade(const Game& game) {
    for (const auto& [id, vendor] : game.world.vendors)
        for (const std::string& give : open_exchanges(vendor))
            if (give == "GOLD COIN") return true;
    return false;
}

bool holds_any(const Container& container, const std::set<std::string>& items) {
    for (const auto& [item, quantity] : container.contents)
        if (quantity > 0 && items.count(item) != 0) return true;
    return false;
}

// Whether the vendor's first exchange for the item hands back any of the items.
bool exchange_gives_any(const world::Vendor& vendor, const std::string& give,
                        const std::set<std::string>& items) {
    for (const Json& exchange : vendor.exchanges) {
        const Json* offered = content::find_member(exchange, "give");
        if (offered == nullptr || text::upper(content::plain_text(*offered)) != give) continue;
        const Json* receive = content::find_member(exchange, "receive");
        if (receive == nullptr || !receive->is_object()) return false;
        for (const auto& [item, quantity] : receive->items())
            if (items.count(text::upper(item)) != 0) return true;
        return false;
    }
    return false;
}

// A fair playthrough spends light on every walk through the dark, and one that runs dry far from
// a vendor is shut in for good. So at a vendor it reaches without spending light it keeps a
// reserve of flasks, while the gold left still buys any key on sale.
constexpr int kOilReserve = 2;

bool stocks_oil(const Playthrough& play, const WorldFacts& facts, const Reach::Entry& entry,
                const world::Vendor& vendor, const std::string& ware, int price) {
    const Game& game = play.game;
    return play.fair && facts.darkness && ware == "OIL" && entry.dark == 0 &&
           vendor.floor_id == entry.room->def->floor_id && vendor.room_id == entry.room->def->id &&
           world::carried_item_quantity(game, "OIL") < kOilReserve &&
           game.player.gold - price >= facts.key_prices && fits(game, ware);
}

// With `skip`, only the first safe action not in it is wanted, and the scan stops there.
Options options_in(Playthrough& play, const Reach& reach, const WorldFacts& facts, bool every_room,
                   const std::set<std::string>* skip = nullptr) {
    Options found;
    Game& game = play.game;
    std::set<std::string> openers;
    if (skip == nullptr) openers = wanted_at_edge(game, reach, facts);
    std::set<std::string> bought;  // each ware from the nearest vendor only
    for (const std::string& key : reach.order) {
        if (skip != nullptr && !found.safe.empty()) break;
        Room& room = *reach.rooms.at(key).room;
        auto add = [&](bool safe, Action action) {
            if (skip != nullptr && (!safe || skip->count(action.id()) != 0 || !found.safe.empty()))
                return;
            (safe ? found.safe : found.branching).push_back(std::move(action));
        };
        if (key == reach.order.front() && world::carried_item_quantity(game, "GOLD COIN") > 0)
            add(!coins_wanted_in_trade(game), {Kind::CashCoins, key, "", "GOLD COIN", ""});
        if ((every_room && !world::RoomState(room).visited()) ||
            !world::living_enemies_in_room(game, room).empty())
            add(true, {Kind::Visit, key, "", "", ""});
        auto takeable = [&](const std::string& item) {
            if (item == "GOLD COIN" && room.items.find(item) != nullptr) return true;
            if (fits(game, item)) return true;
            note_refusal(play, item);
            return false;
        };
        for (const auto& [item, quantity] : room.items)
            if (quantity > 0 && is_useful(game, facts, item) && takeable(item))
                add(true, {Kind::Take, key, "", item, ""});
        for (const std::string& id : room.containers) {
            Container* container = game.world.containers.find(id);
            if (container == nullptr || container->is_broken) continue;
            const bool worth =
                holds_useful(game, facts, *container) || !container->released_enemies.empty();
            if (container->kind == "CRATE") {
                if (worth || container->gold_max > 0)
                    add(true, {Kind::BreakCrate, key, id, "", ""});
                continue;
            }
            const bool leads_on = holds_any(*container, openers);
            if (container->sacrifice_type && !container->sacrifice_complete) {
                if (leads_on)
                    for (const std::string& weapon : facts.weapons)
                        if (world::player_possesses_item(game, weapon))
                            add(false, {Kind::Offer, key, id, weapon, ""});
                continue;
            }
            if (container->is_locked) {
                const std::string wanted = text::upper(container->key_name.value_or(""));
                const bool spare = key_spare(game, wanted);
                if (worth && container->kind == "CHEST" && !wanted.empty() &&
                    world::carried_item_quantity(game, wanted) > 0 && (spare || leads_on))
                    add(spare, {Kind::UnlockChest, key, id, wanted, ""});
                continue;
            }
            if (!container->is_open) {
                if (worth) add(true, {Kind::OpenContainer, key, id, "", ""});
                continue;
            }
            for (const auto& [item, quantity] : container->contents)
                if (quantity > 0 && is_useful(game, facts, item) && takeable(item))
                    add(true, {Kind::TakeFrom, key, id, item, ""});
        }
        for (const RouteStep& step : routes_from(game.world, room)) {
            if (step.to == nullptr || reach.contains(room_key(*step.to))) continue;
            Json* record = world::barrier_for(game.world, room, step.route);
            if (record == nullptr) continue;
            const Barrier barrier(*record);
            if (!barrier.blocks_passage()) continue;
            const std::string id = barrier.id();
            const std::string state = barrier.state();
            if (barrier.breakable()) {
                add(true, {Kind::BreakBarrier, key, id, "", step.route});
                continue;
            }
            if (barrier.is_permanent_obstruction()) {
                if (barrier.burn_tool() && (!burns_with_torch(barrier) || torch_can_burn(game)))
                    add(true, {Kind::BurnBarrier, key, id, "", step.route});
                continue;
            }
            if (state == "CLOSED") {
                add(true, {Kind::OpenBarrier, key, id, "", step.route});
                continue;
            }
            if (state != "LOCKED") continue;
            for (const std::string& wanted : keys_still_wanted(barrier)) {
                if (world::carried_item_quantity(game, wanted) < 1) continue;
                const bool consumed = !barrier.keys().empty() || barrier.consume_key();
                add(!consumed || key_spare(game, wanted),
                    {Kind::UnlockBarrier, key, id, wanted, step.route});
            }
        }
        for (const std::string& vendor_id : room.vendors) {
            const world::Vendor* vendor = game.world.vendors.find(vendor_id);
            if (vendor == nullptr) continue;
            for (const auto& [ware, entry] : vendor->inventory.items()) {
                const Json* price = content::find_member(entry, "price");
                if (price == nullptr || !price->is_number_integer() ||
                    price->get<int>() > game.player.gold)
                    continue;
                if (openers.count(ware) != 0 && bought.count(ware) == 0 &&
                    worth_buying(game, facts, ware) && fits(game, ware)) {
                    bought.insert(ware);
                    add(false, {Kind::Buy, key, vendor_id, ware, ""});
                } else if (stocks_oil(play, facts, reach.rooms.at(key), *vendor, ware,
                                      price->get<int>())) {
                    add(true, {Kind::Buy, key, vendor_id, ware, ""});
                }
            }
            for (const std::string& give : open_exchanges(*vendor))
                if (world::player_possesses_item(game, give) &&
                    exchange_gives_any(*vendor, give, openers))
                    add(false, {Kind::Give, key, vendor_id, give, ""});
        }
    }
    return found;
}

// A short text of everything that can change in play; two playthroughs with the same one are the
// same position, whatever their routes.
std::size_t position(const Game& game) {
    std::string text;
    const world::Player& player = game.player;
    text += player.floor_id + "/" + player.room_id + "|" + std::to_string(player.gold) + "|";
    for (world::EquipmentPlace place : world::EQUIPMENT_PLACES)
        text += (game.player.*place).value_or("-") + ",";
    text += std::to_string(player.torch_lit) + std::to_string(player.torch_oiled) +
            std::to_string(player.torch_dark_rooms_left) + "|";
    text += game.world.barriers.dump();
    for (const auto& [id, container] : game.world.containers) {
        text += id + (container.is_open ? "o" : "") + (container.is_locked ? "l" : "") +
                (container.is_broken ? "b" : "") + (container.sacrifice_complete ? "s" : "") +
                std::to_string(container.capacity) + ":";
        for (const auto& [item, quantity] : container.contents)
            text += item + "=" + std::to_string(quantity) + ",";
    }
    for (const auto& [floor_id, floor] : game.world.floors)
        for (const auto& [room_id, room] : floor.rooms) {
            text += room_id + (world::RoomState(const_cast<Room&>(room)).visited() ? "v" : "");
            for (const auto& [item, quantity] : room.items)
                text += item + "=" + std::to_string(quantity) + ",";
            if (const Json* fighters = content::find_member(room.state, world::kCombatantsKey))
                text += fighters->dump();
        }
    for (const auto& [id, vendor] : game.world.vendors)
        text += vendor.state.dump();
    return std::hash<std::string>{}(text);
}

// The part of the position one action can change: the player, the room they stand in, and the
// thing acted on. Enough to tell whether the game carried the action out, at a fraction of the
// cost of the whole position.
std::size_t local_position(Game& game, const Action& action) {
    std::string text;
    const world::Player& player = game.player;
    text += std::to_string(player.gold) + std::to_string(player.torch_lit) + "|";
    for (world::EquipmentPlace place : world::EQUIPMENT_PLACES)
        text += (game.player.*place).value_or("-") + ",";
    for (const auto& [item, quantity] : game.world.bag().contents)
        text += item + "=" + std::to_string(quantity) + ",";
    for (const auto& [item, quantity] : game.world.current_room(player).items)
        text += item + "=" + std::to_string(quantity) + ",";
    if (const Json* record = content::find_member(game.world.barriers, action.target))
        text += record->dump();
    if (const Container* container = game.world.containers.find(action.target))
        text += std::to_string(container->is_open) + std::to_string(container->is_locked) +
                std::to_string(container->is_broken) +
                std::to_string(container->sacrifice_complete) +
                std::to_string(container->contents.size());
    if (const world::Vendor* vendor = game.world.vendors.find(action.target))
        text += vendor->state.dump();
    return std::hash<std::string>{}(text);
}

class Search {
  public:
    Search(std::shared_ptr<const content::ContentTables> tables, const SolveOptions& options)
        : tables_(std::move(tables)), options_(options) {}

    // A fair search enters dark rooms only under light; the other may cross them blind.
    SolveReport run(bool fair);

  private:
    bool at_goal(Playthrough& play) const;
    // Does every safe action it can, nearest first, until none is left or the goal is reached.
    void settle(Playthrough& play) const;
    std::size_t entered(const Playthrough& play) const;

    std::shared_ptr<const content::ContentTables> tables_;
    SolveOptions options_;
    WorldFacts facts_;
    std::set<std::string> goals_;  // room keys; empty: every room
};

bool Search::at_goal(Playthrough& play) const {
    if (goals_.empty()) return entered(play) == facts_.rooms;
    return goals_.count(room_key(play.here())) != 0;
}

std::size_t Search::entered(const Playthrough& play) const {
    std::size_t count = 0;
    for (const auto& [floor_id, floor] : play.game.world.floors)
        for (const auto& [room_id, room] : floor.rooms)
            if (world::RoomState(const_cast<Room&>(room)).visited()) ++count;
    return count;
}

void Search::settle(Playthrough& play) const {
    std::set<std::string> failed;
    while (!at_goal(play)) {
        Reach reach = reach_from_here(play.game, play.fair);
        bool walked = false;
        for (const std::string& goal : goals_)
            if (reach.contains(goal) && failed.count("goal " + goal) == 0) {
                if (walk_to(play, reach, goal)) return;
                failed.insert("goal " + goal);
                walked = true;
                break;
            }
        if (walked) continue;
        const Options options = options_in(play, reach, facts_, goals_.empty(), &failed);
        if (options.safe.empty()) return;
        const Action* chosen = &options.safe.front();
        // A failure is final: what an action needs is checked before it is chosen, so one the
        // game still refuses would be refused again.
        if (!walk_to(play, reach, chosen->room)) {
            failed.insert(chosen->id());
            continue;
        }
        const std::size_t before = local_position(play.game, *chosen);
        apply(play, *chosen);
        if (chosen->kind == Kind::Visit || local_position(play.game, *chosen) == before)
            failed.insert(chosen->id());
    }
}

SolveReport Search::run(bool fair) {
    const auto started = std::chrono::steady_clock::now();
    auto first = std::make_unique<Playthrough>(tables_);
    first->fair = fair;
    facts_ = gather_facts(first->game);
    if (options_.goal)
        goals_.insert(*options_.goal);
    else if (!options_.every_room)
        goals_.insert(facts_.finales.begin(), facts_.finales.end());

    SolveReport report;
    report.rooms = facts_.rooms;
    report.goal = goals_.empty() ? "every room" : *goals_.begin();

    // Shortest route first, so the first playthrough at the goal is the shortest found.
    using Entry = std::pair<std::size_t, std::size_t>;  // route length, index
    std::vector<std::unique_ptr<Playthrough>> held;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    std::unordered_set<std::size_t> seen;
    std::unique_ptr<Playthrough> best;

    auto keep_best = [&](const Playthrough& play) {
        if (!best || entered(play) > entered(*best) ||
            (entered(play) == entered(*best) && play.route.size() < best->route.size()))
            best = std::make_unique<Playthrough>(play);
    };

    settle(*first);
    seen.insert(position(first->game));
    report.states = 1;
    held.push_back(std::move(first));
    frontier.emplace(held.back()->route.size(), 0);
    std::unique_ptr<Playthrough> winner;
    while (!frontier.empty()) {
        const std::size_t index = frontier.top().second;
        frontier.pop();
        std::unique_ptr<Playthrough> node = std::move(held[index]);
        keep_best(*node);
        if (at_goal(*node)) {
            winner = std::move(node);
            break;
        }
        if (report.states >= options_.max_states ||
            std::chrono::steady_clock::now() - started > options_.max_time) {
            report.limited = true;
            continue;
        }
        Reach reach = reach_from_here(node->game, node->fair);
        for (const Action& action : options_in(*node, reach, facts_, goals_.empty()).branching) {
            auto child = std::make_unique<Playthrough>(*node);
            if (!walk_to(*child, reach, action.room)) continue;
            const std::size_t before = local_position(child->game, action);
            if (action.kind == Kind::UnlockBarrier || action.kind == Kind::UnlockChest)
                note_key_use(*child, action.item, action.target);
            apply(*child, action);
            if (local_position(child->game, action) == before) continue;
            settle(*child);
            if (!seen.insert(position(child->game)).second) continue;
            ++report.states;
            held.push_back(std::move(child));
            frontier.emplace(held.back()->route.size(), held.size() - 1);
            if (report.states >= options_.max_states) break;
        }
    }

    const Playthrough& shown = winner ? *winner : *best;
    report.route = shown.route;
    report.fights = shown.fights;
    report.blind = shown.blind;
    report.rooms_entered = entered(shown);
    if (winner)
        report.verdict = goals_.empty() ? Verdict::Explored : Verdict::Winnable;
    else
        report.reasons = stuck_reasons(const_cast<Playthrough&>(shown), facts_, goals_);
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace

SolveReport solve(std::shared_ptr<const content::ContentTables> tables,
                  const SolveOptions& options) {
    // A route under light first: it is what a fair world offers, and the best route to show.
    SolveReport lit = Search(tables, options).run(true);
    if (lit.verdict != Verdict::Stuck) return lit;
    SolveReport blind = Search(std::move(tables), options).run(false);
    blind.states += lit.states;
    blind.seconds += lit.seconds;
    if (!options.fair) {
        blind.limited = blind.limited || lit.limited;
        return blind;
    }
    lit.states = blind.states;
    lit.seconds = blind.seconds;
    if (blind.verdict != Verdict::Stuck) {
        std::string rooms;
        for (const std::string& room : blind.blind)
            rooms += (rooms.empty() ? "" : ", ") + room;
        lit.reasons.push_back(
            "BLIND ONLY: the goal is reached only by crossing dark rooms "
            "without light: " +
            rooms);
    }
    return lit;
}

}  // namespace korven::analysis
