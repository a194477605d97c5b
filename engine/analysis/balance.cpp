/*
 * Measures how hard the route's fights are: it solves the game, lists the fights met along the
 * solved route, and picks every boss fight plus, per floor, the fight with the hardest ordinary
 * enemy. Each pick is replayed over a run of seeds. Every replay starts from a copy of the point's
 * game that is cut down to the rooms near the fight, given the healing items and gear the route
 * passed, and set to full health with no statuses. Picks are fought in parallel into fixed slots,
 * and the rows are rendered as an aligned text table or as JSON, with rounded win shares and lower
 * medians.
 */
#include "engine/analysis/balance.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/analysis/fight_points.h"
#include "engine/analysis/fighter.h"
#include "engine/content/json.h"
#include "engine/world/bag.h"
#include "engine/world/player_stats.h"
#include "engine/world/seeded_rng.h"

namespace korven::analysis {

namespace {

// Bosses are told apart by the family BOSS in the enemy's definition.
bool is_boss(const content::ContentTables& tables, const std::string& enemy) {
    return tables.enemy_or_fallback(enemy).family == "BOSS";
}

// How hard an ordinary enemy is on paper: its hit points times its mean blow.
long hardness(const content::ContentTables& tables, const std::string& enemy) {
    const content::EnemyDef& def = tables.enemy_or_fallback(enemy);
    // The sum of minimum and maximum is twice the mean blow, which ranks enemies the same way.
    // Example: 10 hp hitting 2 to 4 scores 60. The hit points are widened to long before
    // multiplying.
    return static_cast<long>(def.hp) * (def.damage_min + def.damage_max);
}

std::string floor_of(const std::string& room) {
    // The text up to the first '/', or the whole name when there is none.
    return room.substr(0, room.find('/'));
}

// A fight point's index into the point list, and the enemy that fight is measured against.
struct Chosen {
    std::size_t point;
    std::string enemy;
};

// Every boss fight, and per floor the fight with its hardest ordinary enemy, in route order.
std::vector<Chosen> choose(const content::ContentTables& tables,
                           const std::vector<FightPoint>& points) {
    std::vector<Chosen> chosen;
    std::vector<std::pair<std::string, Chosen>> hardest;  // floor -> its hardest, first met first
    for (std::size_t index = 0; index < points.size(); ++index) {
        const FightPoint& point = points[index];
        bool boss = false;
        // Only the first boss in a point is chosen, and a point holding a boss is left out of the
        // per-floor search.
        for (const std::string& enemy : point.enemies)
            if (!boss && is_boss(tables, enemy)) {
                chosen.push_back({index, enemy});
                boss = true;
            }
        if (boss) continue;
        const std::string floor = floor_of(point.room);
        auto it = std::find_if(hardest.begin(), hardest.end(),
                               [&](const auto& entry) { return entry.first == floor; });
        // The first enemy met on a floor opens that floor's entry; later ones replace it only when
        // strictly harder, so ties keep the earlier fight. Example: a rat of 3 hp hitting 1 to 2
        // scores 9 and gives way to a wolf of 10 hp hitting 2 to 4, which scores 60.
        for (const std::string& enemy : point.enemies) {
            if (it == hardest.end()) {
                hardest.emplace_back(floor, Chosen{index, enemy});
                it = hardest.end() - 1;
            } else if (hardness(tables, enemy) > hardness(tables, it->second.enemy)) {
                it->second = {index, enemy};
            }
        }
    }
    for (const auto& [floor, pick] : hardest)
        chosen.push_back(pick);
    // Boss picks were appended first, so sorting by point index interleaves them with the floor
    // picks in route order.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Chosen& a, const Chosen& b) { return a.point < b.point; });
    return chosen;
}

// Gear the route passed by counts as carried: what the hero does not hold yet goes into the bag,
// which grows by its weight, so the fighter can take it up.
void add_passed_gear(world::Game& game, const std::map<std::string, int>& passed) {
    world::Container& bag = game.world.bag();
    for (const auto& [id, quantity] : passed) {
        const content::ItemDef& item = game.tables().item_or_undefined(id);
        // Healing items count by quantity: holding 1 of 3 passed adds 2. Any other item only needs
        // to be held once, so at most one is added.
        const bool healing = item.effect && item.effect->hp;
        const int held = healing ? world::carried_item_quantity(game, id)
                                 : (world::player_possesses_item(game, id) ? 1 : 0);
        for (int more = (healing ? quantity : 1) - held; more > 0; --more) {
            world::add_one(bag.contents, id);
            // Capacity grows by the item's weight, with negative weights counted as 0, so the
            // added items never overfill the bag.
            bag.capacity += std::max(0, item.weight);
        }
    }
}

// A fight reaches no further than the rooms next to its own: pursuers come from there, and
// the command that opens it walks in from there. A world cut down to those rooms (and their
// containers and vendors) plays the fight alike and copies in a fraction of the time, and each
// fight is fought from a fresh copy for every seed.
void keep_rooms_around(world::Game& game, const world::Room& from) {
    // Pairs of floor id and room id to keep.
    std::set<std::pair<std::string, std::string>> keep;
    auto around = [&](const world::Room& room) {
        keep.emplace(room.def->floor_id, room.def->id);
        // A string exit stays on the room's own floor, and a two-string array names another floor
        // and room; exits of any other shape are ignored.
        for (const auto& [route, destination] : room.def->exits.items()) {
            if (destination.is_string())
                keep.emplace(room.def->floor_id, destination.get<std::string>());
            else if (destination.is_array() && destination.size() == 2 &&
                     destination[0].is_string() && destination[1].is_string())
                keep.emplace(destination[0].get<std::string>(), destination[1].get<std::string>());
        }
        for (const auto& stair : {room.def->stair_up, room.def->stair_down})
            if (stair) keep.emplace(stair->floor_id, stair->room_id);
        if (room.def->stair_up_unlocks)
            keep.emplace(room.def->stair_up_unlocks->floor_id, room.def->stair_up_unlocks->room_id);
    };
    around(from);
    // Iterating a copy lets around() add to keep while the neighbours found so far are walked. The
    // result is every room within two moves of the fight's room; rooms that cannot be found are
    // skipped.
    for (const auto& [floor_id, room_id] : std::set(keep))
        if (const world::Room* next = game.world.find_room(floor_id, room_id)) around(*next);
    // The bag is always kept, since add_passed_gear fills it after the cut.
    std::set<std::string> containers = {std::string(world::kBag)};
    std::set<std::string> vendors;
    OrderedMap<world::Floor> floors;
    for (auto& [floor_id, floor] : game.world.floors) {
        // Floors keep their id, name and state but start with no rooms; a floor with no kept room
        // is dropped.
        world::Floor cut{floor.id, floor.name, {}, floor.state};
        for (auto& [room_id, room] : floor.rooms) {
            if (!keep.contains({floor_id, room_id})) continue;
            containers.insert(room.containers.begin(), room.containers.end());
            vendors.insert(room.vendors.begin(), room.vendors.end());
            // Kept rooms are moved out of the game being cut, whose old floors are replaced right
            // after.
            cut.rooms.set(room_id, std::move(room));
        }
        if (!cut.rooms.empty()) floors.set(floor_id, std::move(cut));
    }
    game.world.floors = std::move(floors);
    OrderedMap<world::Container> kept_containers;
    // Only the containers and vendors named by kept rooms survive.
    for (auto& [id, container] : game.world.containers)
        if (containers.contains(id)) kept_containers.set(id, std::move(container));
    game.world.containers = std::move(kept_containers);
    OrderedMap<world::Vendor> kept_vendors;
    for (auto& [id, vendor] : game.world.vendors)
        if (vendors.contains(id)) kept_vendors.set(id, std::move(vendor));
    game.world.vendors = std::move(kept_vendors);
}

// Sorts a copy. For an even count the lower of the two middle values is used, so 4 values give the
// second smallest; no values give 0.
int median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

std::uint64_t seed_of(int seed) {
    // Multiplying by an odd constant keeps distinct seed numbers distinct; seed 0 maps to 1.
    return static_cast<std::uint64_t>(seed) * 0x9e3779b97f4a7c15ULL + 1;
}

BalanceRow fight_row(const FightPoint& point, const std::string& enemy, int seeds) {
    BalanceRow row;
    row.enemy = enemy;
    row.boss = is_boss(point.game.tables(), enemy);
    row.room = point.room;
    // Companions are the point's other enemies. The measured enemy is skipped only once, so [WOLF,
    // WOLF, RAT] measured as WOLF lists WOLF and RAT.
    bool named = false;
    for (const std::string& other : point.enemies) {
        if (other == enemy && !named) {
            named = true;
            continue;
        }
        row.companions.push_back(other);
    }
    // Every change below works on this copy, and the point itself stays as the solver left it.
    FightPoint ready = point;
    world::Game& start = ready.game;
    // The cut is centred on the room the hero stands in before the fight's command runs.
    keep_rooms_around(start, start.world.current_room(start.player));
    add_passed_gear(start, point.passed);
    ready_for_fight(start, row.boss);
    open_later_phase(ready);
    // Health and statuses are reset after the preparation, so each row starts from the same
    // footing; the stats recorded are the ones the fight begins with.
    start.player.hp = start.player.max_hp;
    start.player.statuses = Json::object();
    row.hp = start.player.max_hp;
    row.attack = world::player_attack(start);
    row.defense = world::player_defense(start);
    row.speed = world::player_speed(start);
    row.weapon = striking_weapon(start).value_or("FIST");
    row.seeds = seeds;
    std::vector<int> turns, hp_left, healing;
    // Each seed fights from a fresh copy of the prepared game. The generator lives on this frame
    // and outlives the fight that reaches it through game.rng.
    for (int seed = 0; seed < seeds; ++seed) {
        world::Game game = start;
        world::SeededRng rng(seed_of(seed));
        game.rng = &rng;
        const FightOutcome outcome = fight(game, ready.command);
        row.wins += outcome.won ? 1 : 0;
        turns.push_back(outcome.turns);
        hp_left.push_back(outcome.hp_left);
        healing.push_back(outcome.healing_used);
    }
    row.median_turns = median(turns);
    row.median_hp_left = median(hp_left);
    row.median_healing = median(healing);
    return row;
}

std::string win_share(const BalanceRow& row) {
    // Rounded to the nearest percent: 7 wins in 12 seeds give (700 + 6) / 12 = 58%. Zero seeds
    // give 0%.
    return std::to_string(row.seeds == 0 ? 0 : (row.wins * 100 + row.seeds / 2) / row.seeds) + "%";
}

std::string enemy_cell(const BalanceRow& row) {
    std::string cell = row.enemy + (row.boss ? " (BOSS)" : "");
    // Example: a boss with two companions reads as its name, then (BOSS) +2.
    if (!row.companions.empty()) cell += " +" + std::to_string(row.companions.size());
    return cell;
}

std::string room_cell(const BalanceRow& row) {
    // Up to the first space; balance_json puts the rest in room_name.
    return row.room.substr(0, row.room.find(' '));
}

}  // namespace

BalanceReport balance(std::shared_ptr<const content::ContentTables> tables,
                      const BalanceOptions& options) {
    BalanceReport report;
    report.seeds = options.seeds;
    const SolveReport solved = solve(tables, options.solve);
    report.verdict = solved.verdict;
    // A stuck solve ends the report with its verdict and no rows.
    if (solved.verdict == Verdict::Stuck) return report;
    const std::vector<FightPoint> points = fight_points(tables, solved.route);
    const std::vector<Chosen> picks = choose(*tables, points);
    // The fights share nothing but the read-only tables, so they are fought on every core; each
    // row keeps its place, so the report does not depend on which thread fought it.
    report.rows.resize(picks.size());
    // Threads claim picks by index from this counter, and each thread writes only the slot it
    // claimed.
    std::atomic<std::size_t> next{0};
    std::mutex failure_guard;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            for (std::size_t index; (index = next++) < picks.size();)
                report.rows[index] =
                    fight_row(points[picks[index].point], picks[index].enemy, options.seeds);
        } catch (...) {
            // Only the last failure stored is rethrown. Pushing the counter to the end stops
            // threads from claiming new picks, though fights already under way still finish.
            const std::lock_guard<std::mutex> lock(failure_guard);
            failure = std::current_exception();
            next = picks.size();
        }
    };
    // hardware_concurrency may report 0, which the clamp lifts to 1, and there are never more
    // threads than picks. The calling thread works too, so only threads - 1 are started.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                        std::max<std::size_t>(picks.size(), 1));
    {
        // The jthreads join when this block ends, so every row is written before the failure
        // check.
        std::vector<std::jthread> pool;
        for (std::size_t extra = 1; extra < threads; ++extra)
            pool.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
    return report;
}

std::vector<std::string> balance_table(const BalanceReport& report) {
    std::vector<std::vector<std::string>> cells = {
        {"ENEMY", "ROOM", "HP", "ATK", "DEF", "SPD", "WEAPON", "WIN", "TURNS", "HP LEFT", "HEALS"}};
    for (const BalanceRow& row : report.rows)
        cells.push_back({enemy_cell(row), room_cell(row), std::to_string(row.hp),
                         std::to_string(row.attack), std::to_string(row.defense),
                         std::to_string(row.speed), row.weapon, win_share(row),
                         std::to_string(row.median_turns), std::to_string(row.median_hp_left),
                         std::to_string(row.median_healing)});
    std::vector<std::size_t> widths(cells.front().size(), 0);
    for (const auto& line : cells)
        for (std::size_t column = 0; column < line.size(); ++column)
            widths[column] = std::max(widths[column], line[column].size());
    std::vector<std::string> lines;
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t column = 0; column < line.size(); ++column) {
            const std::string& cell = line[column];
            // Names to the left, numbers to the right.
            const bool left = column < 2 || column == 6;
            // Widths are the widest cell of each column, header included, so the pad is never
            // negative.
            const std::string pad(widths[column] - cell.size(), ' ');
            text += (column == 0 ? "" : "  ") + (left ? cell + pad : pad + cell);
        }
        // Lines carry no trailing spaces.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        lines.push_back(std::move(text));
    }
    lines.push_back(std::to_string(report.rows.size()) + " fight(s), " +
                    std::to_string(report.seeds) +
                    " seeds each; medians over every seed, lost fights leaving 0 hit points");
    return lines;
}

std::string balance_json(const BalanceReport& report) {
    Json rows = Json::array();
    // room_name is the text after the first space. With no space, npos + 1 wraps to 0, so
    // room_name holds the whole room, as room does. win_percent rounds the same way as the table.
    for (const BalanceRow& row : report.rows)
        rows.push_back(
            {{"enemy", row.enemy},
             {"companions", row.companions},
             {"boss", row.boss},
             {"room", room_cell(row)},
             {"room_name", row.room.substr(std::min(row.room.size(), row.room.find(' ') + 1))},
             {"hp", row.hp},
             {"attack", row.attack},
             {"defense", row.defense},
             {"speed", row.speed},
             {"weapon", row.weapon},
             {"seeds", row.seeds},
             {"wins", row.wins},
             {"win_percent", row.seeds == 0 ? 0 : (row.wins * 100 + row.seeds / 2) / row.seeds},
             {"median_turns", row.median_turns},
             {"median_hp_left", row.median_hp_left},
             {"median_healing_used", row.median_healing}});
    const Json out = {{"seeds", report.seeds}, {"fights", rows}};
    return out.dump(2);
}

}  // namespace korven::analysis
