#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/json.h"
#include "engine/world/records.h"

namespace korven::world {

// The keys of a room's free-form state map. The map is saved whole, so the keys are the save
// file's; this is the one place that names them.
namespace room_key {
inline constexpr std::string_view visited = "visited";
inline constexpr std::string_view torch_light_id = "torch_light_id";
inline constexpr std::string_view pending_container_action = "pending_container_action";
inline constexpr std::string_view combat = "combat";
inline constexpr std::string_view combatants = "combatants";
inline constexpr std::string_view pending_pursuit = "pending_pursuit";
inline constexpr std::string_view finale_pending_choice = "finale_pending_choice";
inline constexpr std::string_view finale_phase = "finale_phase";
inline constexpr std::string_view finale_phase_transition = "finale_phase_transition";
inline constexpr std::string_view stair_up_unlocked = "stair_up_unlocked";
inline constexpr std::string_view stair_down_unlocked = "stair_down_unlocked";
// "exit_{direction}_unlocked"
std::string exit_unlocked(std::string_view direction);
// "stair_{side}_unlocked", side "up" or "down"
std::string stair_unlocked(std::string_view side);
}  // namespace room_key

// Whose move it is in a fight.
enum class Turn { Player, Enemy };

// A typed view over a room's combat state, the map under "combat" that is present while a fight
// runs there. The view keeps the room, not the map: it looks the map up again at every use, so
// it stays good however the room's state grows. Reading through a view whose room has no combat
// map answers the absent values; writing creates the map.
class CombatState {
  public:
    explicit CombatState(Room& room) : room_(&room) {}

    // Whether the room's state holds a combat map at all.
    bool exists() const;
    // "player" while the player is to act; anything else is not the player's turn.
    bool is_players_turn() const;
    void set_turn(Turn turn);
    // The stance the player took (BLOCK, DODGE, PARRY); none when absent or cleared.
    std::optional<std::string> player_defense() const;
    // Stores the stance; nothing stores none, as a refused PARRY does.
    void set_player_defense(std::optional<std::string_view> stance);
    // The stance is spent: the key goes.
    void clear_player_defense();

    // The stored map, or nullptr when there is none (or it is not a map).
    const Json* record() const;

  private:
    Json& writable();
    Room* room_;
};

// Tracking enemies that may follow the player into a room: where they were left behind and the
// barrier of the route between (empty when the route has none).
struct PendingPursuit {
    std::string origin_floor;
    std::string origin_room;
    std::string barrier_id;
};

// A typed view over a room's state map: every runtime fact about the room that has no field of
// its own. Like `CombatState`, the view keeps the room and reads the map afresh at each use.
class RoomState {
  public:
    explicit RoomState(Room& room) : room_(&room) {}

    bool visited() const;
    void set_visited();

    // The number of the flame that last revealed this dark room, when one has.
    std::optional<int> torch_light_id() const;
    void set_torch_light_id(int id);

    // Keyed stairs and locked exits opened during play (true only for the JSON value true).
    bool stair_unlocked(std::string_view side) const;
    void set_stair_unlocked(std::string_view side);
    bool exit_unlocked(std::string_view direction) const;

    // A fight runs (or ran, until the combat rules notice every fighter is dead) in the room.
    bool has_combat() const;
    CombatState combat() const { return CombatState(*room_); }
    // A fresh combat map whose turn is `turn`, replacing any earlier one.
    CombatState start_combat(Turn turn);
    void end_combat();

    // The fighters' list is rebuilt from the room's enemies after this.
    void forget_combatants();

    // Absent, or not a map: none. Missing members read as empty texts.
    std::optional<PendingPursuit> pending_pursuit() const;
    void set_pending_pursuit(const PendingPursuit& pursuit);
    void clear_pending_pursuit();

    // The finale's progress; "initial" when absent.
    std::string finale_phase() const;
    void set_finale_phase(std::string_view phase);
    // Present while the finale waits for YES or NO (the rules remove it when answered).
    bool finale_pending_choice() const;
    void set_finale_pending_choice(bool pending);
    bool finale_phase_transition() const;
    void set_finale_phase_transition(bool changed);
    // A named flag such as the finale's victory flag (true only for the JSON value true).
    bool flag(std::string_view key) const;
    void set_flag(std::string_view key);

    Json& map() const { return room_->state; }

  private:
    Room* room_;
};

}  // namespace korven::world
