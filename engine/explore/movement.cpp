/*
 * Moves the player through a room's exits and stairs and turns the outcome into the command's
 * answer. move resolves the typed word with resolve_passage_direction, falls back to ascend or
 * descend for stairs, and checks a barrier on the route and then a hidden exit lock before
 * entering the destination. ascend and descend hand over to move when the room has a real "up" or
 * "down" exit, so each route is decided in one place. The MoveOutcome kind then decides in
 * movement_result whether the answer is its own lines or the new room's view followed by any
 * encounter and fight opening. Flags in each room's state record visits and unlocked stairs and
 * exits.
 */
#include "engine/explore/movement.h"

#include "engine/combat/encounter_text.h"
#include "engine/combat/turn_flow.h"
#include "engine/content/json_fields.h"
#include "engine/explore/room_view.h"
#include "engine/presentation/rich_text.h"
#include "engine/text/case.h"
#include "engine/text/utf8.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/room_state.h"

namespace korven::explore {

using namespace world;
namespace {

// Room state flags read and written here.
constexpr std::string_view kVisited = room_key::visited;
// These stair flags are set only after the key check passes, so later climbs through the same
// stair skip the key.
constexpr std::string_view kStairUpUnlocked = room_key::stair_up_unlocked;
constexpr std::string_view kStairDownUnlocked = room_key::stair_down_unlocked;

// Used when an exit or stair names a room the world does not contain. shows_room still treats it
// as showing the current room.
constexpr std::string_view kNotYetOpened = "THE WAY BEYOND HAS NOT YET BEEN OPENED.";

// A missing member reads as false, so a flag stays unset until set_room_flag writes true.
bool room_flag(const Room& room, std::string_view key) {
    return content::is_true(content::find_member(room.state, key));
}

void set_room_flag(Room& room, std::string_view key) {
    room.state[std::string(key)] = true;
}

// An absent key id means no key is carried, so a lock that names no key opens only once its room
// flag is set.
bool carries_key(const Player& player, const std::optional<std::string>& key) {
    if (!key) return false;
    const int* count = player.inventory.find(*key);
    return count != nullptr && *count >= 1;
}

// The denial when the route's barrier blocks, else nothing.
std::optional<std::string> blocked_by_barrier(World& world, const Room& room,
                                              std::string_view route) {
    // No barrier on the route, or one that lets the player through, gives no denial.
    Json* record = barrier_for(world, room, route);
    if (record == nullptr) return std::nullopt;
    const Barrier barrier(*record);
    if (!barrier.blocks_passage()) return std::nullopt;
    return barrier_passage_denial(barrier);
}

}  // namespace

// Performs no checks of its own, so callers must clear barriers and locks first. The floor and
// room ids are what current_room reads, and that makes this the point where the player's room
// changes.
std::string enter_room(Game& game, Room& destination) {
    game.player.floor_id = destination.def->floor_id;
    game.player.room_id = destination.def->id;
    set_room_flag(destination, kVisited);
    return presentation::room_name_text(destination.def->name);
}

namespace {

// An exit's destination: a two-element list names another floor's room, anything else a room id
// on this floor.
Room* exit_destination(World& world, const Room& room, const Json& destination) {
    // A two-element list such as ["2", "HALL"] is looked up on floor "2". A plain "HALL" is looked
    // up on the current room's floor, and a list of any other length is read as plain text too.
    if (destination.is_array() && destination.size() == 2)
        return world.find_room(content::plain_text(destination[0]),
                               content::plain_text(destination[1]));
    return world.find_room(room.def->floor_id, content::plain_text(destination));
}

MoveOutcome refused(MoveKind kind, std::string line) {
    return {kind, {std::move(line)}};
}

MoveOutcome not_yet_opened() {
    return refused(MoveKind::WayNotYetOpened, std::string(kNotYetOpened));
}

}  // namespace

std::string barrier_passage_denial(const Barrier& barrier) {
    // The state is shown only for a barrier that is not a permanent obstruction and whose state
    // the player already knows.
    if (!barrier.is_permanent_obstruction() && barrier.state_known())
        return "THE " + barrier.name() + " IS " + barrier.state() + ".";
    return "YOU CANNOT PASS THE " + barrier.name() + ".";
}

std::optional<std::string> resolve_passage_direction(const Room& room, std::string_view phrase) {
    // An exact exit key wins at once, even when other exits also begin with the same word.
    if (content::find_member(room.def->exits, phrase) != nullptr) return std::string(phrase);
    const std::string wanted = text::normalize_phrase(phrase);
    // The count is taken in characters, not bytes. Phrases shorter than three, such as "N" or
    // "NE", must equal a whole term.
    const bool long_enough = text::character_count(wanted) >= 3;
    auto fits = [&](const std::string& term) {
        // "WES" fits "WEST" by prefix, while "WE" fits only a term that is exactly "WE".
        return !term.empty() && (term == wanted || (long_enough && term.starts_with(wanted)));
    };
    const std::string* found = nullptr;
    int count = 0;
    // Each exit is counted at most once, however many of its words fit, because a match skips the
    // remaining passage name and alias checks.
    for (const auto& [route, destination] : room.def->exits.items()) {
        bool matched = fits(text::upper(route));
        // Passage names and aliases are consulted only for routes that have an entry in the room's
        // passages.
        if (const Json* passage = content::find_member(room.def->passages, route);
            passage && !matched) {
            if (std::optional<std::string> name = content::optional_text(*passage, "name"))
                matched = fits(text::upper(*name));
            if (const Json* aliases = content::find_member(*passage, "aliases");
                !matched && aliases != nullptr && aliases->is_array())
                for (const Json& alias : *aliases)
                    if (fits(text::upper(content::plain_text(alias)))) matched = true;
        }
        if (matched) {
            found = &route;
            ++count;
        }
    }
    // Zero matches, or several (such as "NOR" fitting both NORTH and NORTHEAST), give no route.
    // move then uses the typed word as is, which must be an exact exit key to go anywhere.
    if (count != 1) return std::nullopt;
    return *found;
}

bool shows_room(const MoveOutcome& outcome) {
    return outcome.kind == MoveKind::Moved || outcome.kind == MoveKind::WayNotYetOpened;
}

MoveOutcome move(Game& game, std::string_view typed) {
    World& world = game.world;
    Room& room = world.current_room(game.player);
    // The stair fallbacks below compare with lower-case "up" and "down" only.
    const std::string direction =
        resolve_passage_direction(room, typed).value_or(std::string(typed));
    const Json* destination = content::find_member(room.def->exits, direction);
    // U, UP, D and DOWN take a room's stairs when no exit of that name exists.
    if (destination == nullptr && direction == "up" && room.def->stair_up) return ascend(game);
    if (destination == nullptr && direction == "down" && room.def->stair_down) return descend(game);
    if (destination == nullptr) return refused(MoveKind::NoRoute, "YOU CANNOT GO THAT WAY.");

    // The barrier is checked before the exit lock, so a guarded route answers with its barrier
    // line and never reaches the lock check.
    if (std::optional<std::string> denial = blocked_by_barrier(world, room, direction))
        return refused(MoveKind::BlockedByBarrier, *denial);
    // An exit lock without a visible barrier answers like a missing exit, so it is never
    // disclosed.
    if (content::find_member(room.def->locked_exits, direction) != nullptr &&
        !room_flag(room, room_key::exit_unlocked(direction)))
        return refused(MoveKind::NoRoute, "YOU CANNOT GO THAT WAY.");

    // All checks have passed, but a destination missing from the world leaves the player in place.
    Room* next = exit_destination(world, room, *destination);
    if (next == nullptr) return not_yet_opened();
    // For example, the route "ne" gives "YOU GO NE." followed by the new room's name line.
    return {MoveKind::Moved, {"YOU GO " + text::upper(direction) + ".", enter_room(game, *next)}};
}

MoveOutcome ascend(Game& game) {
    World& world = game.world;
    Room& room = world.current_room(game.player);
    // A real "up" exit takes precedence over the stair settings. move does not call back into
    // ascend here, because it reaches ascend only when no "up" exit exists.
    if (content::find_member(room.def->exits, "up") != nullptr) return move(game, "up");
    if (!room.def->stair_up) return refused(MoveKind::NoRoute, "YOU CANNOT ASCEND HERE.");
    if (std::optional<std::string> denial = blocked_by_barrier(world, room, "up"))
        return refused(MoveKind::BlockedByBarrier, *denial);
    // The key is checked once. After the flag is set, the stair stays unlocked even if the key is
    // later dropped.
    if (room.def->stair_up_key && !room_flag(room, kStairUpUnlocked)) {
        if (!carries_key(game.player, room.def->stair_up_key))
            return refused(MoveKind::Locked, "YOU CANNOT ASCEND.");
        // The flag is set before the destination is looked up, so a stair to a missing room still
        // counts as unlocked.
        set_room_flag(room, kStairUpUnlocked);
    }
    Room* next = world.find_room(room.def->stair_up->floor_id, room.def->stair_up->room_id);
    if (next == nullptr) return not_yet_opened();

    // An unlock sets the matching stair flag on another room, so that stair no longer needs its
    // key from that side.
    const std::optional<StairUnlock> unlocks = room.def->stair_up_unlocks;
    std::string name_line = enter_room(game, *next);
    if (!unlocks) return {MoveKind::Moved, {"YOU ASCEND.", std::move(name_line)}};
    // If that room does not exist, no flag is set, but the gate line is still shown.
    if (Room* other = world.find_room(unlocks->floor_id, unlocks->room_id))
        set_room_flag(*other, room_key::stair_unlocked(unlocks->side));
    return {MoveKind::Moved,
            {"YOU UNLOCK THE GATE FROM THIS SIDE.", "YOU ASCEND.", std::move(name_line)}};
}

MoveOutcome descend(Game& game) {
    World& world = game.world;
    Room& room = world.current_room(game.player);
    if (content::find_member(room.def->exits, "down") != nullptr) return move(game, "down");
    if (!room.def->stair_down) return refused(MoveKind::NoRoute, "YOU CANNOT DESCEND HERE.");
    if (std::optional<std::string> denial = blocked_by_barrier(world, room, "down"))
        return refused(MoveKind::BlockedByBarrier, *denial);
    // Unlike ascend, the lock here is a separate flag. A locked stair without a key id can only be
    // passed once its flag is set.
    if (room.def->stair_down_locked && !room_flag(room, kStairDownUnlocked)) {
        if (!carries_key(game.player, room.def->stair_down_key))
            return refused(MoveKind::Locked, "YOU CANNOT DESCEND.");
        set_room_flag(room, kStairDownUnlocked);
    }
    Room* next = world.find_room(room.def->stair_down->floor_id, room.def->stair_down->room_id);
    if (next == nullptr) return not_yet_opened();
    return {MoveKind::Moved, {"YOU DESCEND.", enter_room(game, *next)}};
}

CommandResult movement_result(Game& game, MoveOutcome outcome) {
    return movement_result(game, std::move(outcome), combat::start_combat_if_needed);
}

CommandResult movement_result(Game& game, MoveOutcome outcome, FightStart start_fight) {
    // Refusals and blocked moves answer with their own lines alone.
    if (!shows_room(outcome)) return answer(std::move(outcome.lines));

    std::vector<std::string> opening;
    // Only the action line is kept. The name line from enter_room is dropped because
    // room_view_lines begins with the room name itself. A way not yet opened has only its one
    // line.
    opening.push_back(std::move(outcome.lines.front()));
    for (std::string& line : room_view_lines(game))
        opening.push_back(std::move(line));

    // Only the line count of these blocks is needed below, to know how much of the fight opening
    // repeats them.
    std::vector<PresentationBlock> encounter = combat::battle_sequence_blocks(game);
    size_t encounter_lines = 0;
    for (const PresentationBlock& block : encounter)
        encounter_lines += block.lines.size();

    std::vector<std::string> combat_lines = start_fight(game);
    // The fight's opening repeats the encounter phases first; they are shown as their own
    // blocks, so only what follows them is the transition into the fight.
    std::vector<std::string> transition;
    // For example, encounter blocks of 2 and 3 lines make 5. A fight opening of 8 lines leaves its
    // last 3 as the transition, and an opening of 5 or fewer adds no block.
    if (combat_lines.size() > encounter_lines)
        transition.assign(combat_lines.begin() + static_cast<std::ptrdiff_t>(encounter_lines),
                          combat_lines.end());

    CommandResult result;
    // This is a copy, because opening is moved into the first presentation block next.
    // result.lines keeps the full plain text, while presentation splits the same content into
    // blocks.
    result.lines = opening;
    result.lines.insert(result.lines.end(), combat_lines.begin(), combat_lines.end());
    result.presentation.push_back(
        PresentationBlock{content::BlockMode::Instant, std::move(opening)});
    for (PresentationBlock& block : encounter)
        result.presentation.push_back(std::move(block));
    if (!transition.empty())
        result.presentation.push_back(
            PresentationBlock{content::BlockMode::Instant, std::move(transition)});
    return result;
}

}  // namespace korven::explore
