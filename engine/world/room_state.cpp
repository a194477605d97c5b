/*
 * Typed views read and write a room's JSON state map through small helpers, looking keys up afresh
 * on every call. Readers answer defaults for absent or wrongly typed values. Writers go through
 * slot, which first turns a non-object map into an empty object, so a malformed saved state never
 * blocks a write. Fight data lives in a nested object under the combat key, which CombatState
 * creates on its first write.
 */
#include "engine/world/room_state.h"

#include "engine/content/json_fields.h"

namespace korven::world {
namespace {

// These are the member keys inside the combat map and the pending pursuit record; like the
// room_key names, they are the save file's keys.
constexpr std::string_view kTurn = "turn";
constexpr std::string_view kPlayerDefense = "player_defense";
constexpr std::string_view kPlayerTurn = "player";
constexpr std::string_view kEnemyTurn = "enemy";
constexpr std::string_view kOriginFloor = "origin_floor";
constexpr std::string_view kOriginRoom = "origin_room";
constexpr std::string_view kBarrierId = "barrier_id";
constexpr std::string_view kInitialPhase = "initial";

// A map of another type, such as null, is replaced by an empty object and its old value is lost. A
// missing key comes back as a fresh null, ready to be assigned.
Json& slot(Json& map, std::string_view key) {
    if (!map.is_object()) map = Json::object();
    return map[std::string(key)];
}

bool true_member(const Json& map, std::string_view key) {
    return content::is_true(content::find_member(map, key));
}

// A non-object map is left as it is, so erasing never creates a map.
void erase(Json& map, std::string_view key) {
    if (map.is_object()) map.erase(std::string(key));
}

// False removes the key instead of storing false, so presence tests such as finale_pending_choice
// read false afterwards.
void set_or_erase(Json& map, std::string_view key, bool value) {
    if (value)
        slot(map, key) = true;
    else
        erase(map, key);
}

}  // namespace

namespace room_key {
// The direction is used as given, so "NORTH" gives "exit_NORTH_unlocked"; writers and readers must
// agree on its case.
std::string exit_unlocked(std::string_view direction) {
    return "exit_" + std::string(direction) + "_unlocked";
}
std::string stair_unlocked(std::string_view side) {
    return "stair_" + std::string(side) + "_unlocked";
}
}  // namespace room_key

const Json* CombatState::record() const {
    const Json* combat = content::find_member(room_->state, room_key::combat);
    return combat != nullptr && combat->is_object() ? combat : nullptr;
}

// slot leaves a new key null, and any existing non-object value is replaced here, so the result is
// always an object.
Json& CombatState::writable() {
    Json& combat = slot(room_->state, room_key::combat);
    if (!combat.is_object()) combat = Json::object();
    return combat;
}

bool CombatState::exists() const {
    return record() != nullptr;
}

bool CombatState::is_players_turn() const {
    const Json* combat = record();
    if (combat == nullptr) return false;
    const Json* turn = content::find_member(*combat, kTurn);
    // Only the string "player" counts. "enemy", a missing key or a non-string value all mean the
    // enemy acts.
    return turn != nullptr && turn->is_string() &&
           turn->get_ref<const std::string&>() == kPlayerTurn;
}

void CombatState::set_turn(Turn turn) {
    // Because this goes through writable, setting the turn in a room with no combat map creates
    // one.
    writable()[std::string(kTurn)] = std::string(turn == Turn::Player ? kPlayerTurn : kEnemyTurn);
}

std::optional<std::string> CombatState::player_defense() const {
    const Json* combat = record();
    if (combat == nullptr) return std::nullopt;
    return content::optional_text(*combat, kPlayerDefense);
}

void CombatState::set_player_defense(std::optional<std::string_view> stance) {
    // None keeps the key present, holding a JSON null; clear_player_defense instead removes the
    // key.
    writable()[std::string(kPlayerDefense)] = stance ? Json(std::string(*stance)) : Json(nullptr);
}

void CombatState::clear_player_defense() {
    // The map is looked up read-only, so clearing never creates a combat map.
    if (Json* combat = content::find_member(room_->state, room_key::combat);
        combat != nullptr && combat->is_object())
        combat->erase(std::string(kPlayerDefense));
}

bool RoomState::visited() const {
    return true_member(room_->state, room_key::visited);
}
void RoomState::set_visited() {
    slot(room_->state, room_key::visited) = true;
}

std::optional<int> RoomState::torch_light_id() const {
    const Json* id = content::find_member(room_->state, room_key::torch_light_id);
    // A non-integer value reads as none, the same as an absent one.
    if (id == nullptr || !content::is_integer(*id)) return std::nullopt;
    return content::as_int(id);
}
void RoomState::set_torch_light_id(int id) {
    slot(room_->state, room_key::torch_light_id) = id;
}

bool RoomState::stair_unlocked(std::string_view side) const {
    return true_member(room_->state, room_key::stair_unlocked(side));
}
void RoomState::set_stair_unlocked(std::string_view side) {
    slot(room_->state, room_key::stair_unlocked(side)) = true;
}
bool RoomState::exit_unlocked(std::string_view direction) const {
    return true_member(room_->state, room_key::exit_unlocked(direction));
}

bool RoomState::has_combat() const {
    return combat().exists();
}

CombatState RoomState::start_combat(Turn turn) {
    // Assigning a fresh object drops the earlier turn and stance before the new turn is set.
    slot(room_->state, room_key::combat) = Json::object();
    CombatState state(*room_);
    state.set_turn(turn);
    return state;
}

void RoomState::end_combat() {
    erase(room_->state, room_key::combat);
}

void RoomState::forget_combatants() {
    erase(room_->state, room_key::combatants);
}

std::optional<PendingPursuit> RoomState::pending_pursuit() const {
    const Json* pursuit = content::find_member(room_->state, room_key::pending_pursuit);
    if (pursuit == nullptr || !pursuit->is_object()) return std::nullopt;
    auto text = [&](std::string_view key) {
        return content::optional_text(*pursuit, key).value_or("");
    };
    // Missing members become empty texts, so an empty barrier_id stands for a route without a
    // barrier.
    return PendingPursuit{text(kOriginFloor), text(kOriginRoom), text(kBarrierId)};
}

void RoomState::set_pending_pursuit(const PendingPursuit& pursuit) {
    Json record = Json::object();
    record[std::string(kOriginFloor)] = pursuit.origin_floor;
    record[std::string(kOriginRoom)] = pursuit.origin_room;
    record[std::string(kBarrierId)] = pursuit.barrier_id;
    slot(room_->state, room_key::pending_pursuit) = std::move(record);
}

void RoomState::clear_pending_pursuit() {
    erase(room_->state, room_key::pending_pursuit);
}

std::string RoomState::finale_phase() const {
    return content::optional_text(room_->state, room_key::finale_phase)
        .value_or(std::string(kInitialPhase));
}
void RoomState::set_finale_phase(std::string_view phase) {
    slot(room_->state, room_key::finale_phase) = std::string(phase);
}

bool RoomState::finale_pending_choice() const {
    // This tests presence, not truth. The setter never stores false, because set_or_erase removes
    // the key instead.
    return content::find_member(room_->state, room_key::finale_pending_choice) != nullptr;
}
void RoomState::set_finale_pending_choice(bool pending) {
    set_or_erase(room_->state, room_key::finale_pending_choice, pending);
}

bool RoomState::finale_phase_transition() const {
    return true_member(room_->state, room_key::finale_phase_transition);
}
void RoomState::set_finale_phase_transition(bool changed) {
    set_or_erase(room_->state, room_key::finale_phase_transition, changed);
}

bool RoomState::flag(std::string_view key) const {
    return true_member(room_->state, key);
}
// This view offers no way to clear a flag once it is set.
void RoomState::set_flag(std::string_view key) {
    slot(room_->state, key) = true;
}

}  // namespace korven::world
