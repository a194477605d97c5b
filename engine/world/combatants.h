#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/world/game.h"
#include "engine/world/room_state.h"

namespace korven::world {

// The room state key under which a room keeps its fighters (a list of combatant records).
inline constexpr std::string_view kCombatantsKey = room_key::combatants;

using content::RANGE_ORDER;

// A typed view over one combatant record: one enemy present in a room, kept in the room's state
// and saved whole. The record stays a map so the save keeps its exact keys; this view is the one
// place that knows them. The view does not own the record.
//
// Lifetime. A view made from a room and a position (as `living_enemies_in_room` makes them)
// looks the record up again at every use, so it stays good while the room's list grows — when a
// container releases enemies into the room — and wherever the list's storage moves. It follows
// the position, so after something removes the list and it is rebuilt, the position names the
// rebuilt record. A view made from a bare record points at that record and is good only while
// the record stays where it is (no growth of the list that holds it).
class Combatant {
  public:
    explicit Combatant(Json& record) : record_(&record) {}
    Combatant(Room& room, size_t position) : room_(&room), position_(position) {}

    // The record; throws (a JSON error) when the room's list no longer has the position.
    Json& record() const;

    // The enemy id: the key into the enemies table. Never changes.
    std::string name() const;
    std::string display_name() const;
    void set_display_name(std::string_view name);
    // What every combat message calls this enemy (SKELETON 2).
    std::string label() const;
    void set_label(std::string_view label);
    // The stored band as written; `enemy_range` reads it as a band.
    std::string range() const;
    void set_range(std::string_view band);

    int hp() const;
    void set_hp(int hp);  // never below 0
    int max_hp() const;
    bool is_alive() const { return hp() > 0; }

    // The telegraphed attack waiting for next turn, or nullptr.
    const Json* prepared() const;
    void set_prepared(Json attack);
    void clear_prepared();

    int guard() const;
    void set_guard(int guard);

    // Maps of the record, made into maps when missing.
    Json& disabled();        // reason -> turns left
    Json& statuses();        // status -> {"duration": n, ...}
    Json& cooldowns();       // name -> turns left
    Json& authored_drops();  // [{"item", "quantity", "drop_chance"}]
    Json& recovery_items();
    Json& whetstones();

    bool loot_resolved() const;
    void set_loot_resolved(bool resolved);

    std::optional<std::string> last_action() const;
    void set_last_action(std::optional<std::string_view> action);

    std::optional<std::string> enchanted_element() const;
    void set_enchanted_element(std::optional<std::string_view> element);
    int enchanted_hits_left() const;
    void set_enchanted_hits_left(int hits);

    // Present only during the enemy's own turn.
    std::optional<bool> drowned_this_turn() const;
    void set_drowned_this_turn(bool drowned);
    void clear_drowned_this_turn();

  private:
    Json* record_ = nullptr;  // a bare record, or nullptr for a room position
    Room* room_ = nullptr;
    size_t position_ = 0;
};

// The definition of an enemy id, or the fallback definition (hp 1, damage 1 to 1) for an id the
// enemies table lacks.
const content::EnemyDef& enemy_def(const content::ContentTables& tables, std::string_view enemy_id);
const content::EnemyDef& enemy_def(const content::ContentTables& tables,
                                   const Combatant& combatant);

// The definition's `display_name`, else the combatant's id, else "ENEMY"; upper-cased.
std::string enemy_display_name(const content::ContentTables& tables, const Combatant& combatant);
// The definition's `reflexive_pronoun` upper-cased, else "ITSELF".
std::string enemy_reflexive_pronoun(const content::ContentTables& tables,
                                    const Combatant& combatant);

// The band a combatant starts in: the part of `preferred_range` before the first "/", trimmed,
// when it is exactly CLOSE, MID or FAR; MID for any other value; CLOSE when absent.
std::string starting_range(const Json& definition);

// The loot the room's `enemy_drops` assign to the enemy at `index` of its `enemies` list: one
// map `item`, `quantity`, `drop_chance` (100) per item, in order.
Json authored_drops_for(const Room& room, size_t index);

// A new combatant record for an enemy id, with every key in its saved order.
Json build_combatant_record(const content::ContentTables& tables, std::string_view enemy_id,
                            std::string label, Json authored_drops);

// The room's list of combatant records (dead ones included), built from the room's `enemies` and
// `enemy_drops` when the room state holds no list yet.
Json& room_combatants(const Game& game, Room& room);

// The room's living fighters, in list order. The views are views by position (see `Combatant`),
// so changing them changes the room's state, and they outlive growth of the list. Builds the
// list when needed.
std::vector<Combatant> living_enemies_in_room(const Game& game, Room& room);
// The living fighters of the player's room.
std::vector<Combatant> living_enemies(Game& game);

// Numbers labels across the given fighters by display name: a name held once stays bare, names
// held several times get " 1", " 2", ... in list order. Also rewrites each display name.
void relabel_combatants(const content::ContentTables& tables, std::vector<Combatant>& combatants);

}  // namespace korven::world
