/*
 * Unlocks doors, gates and chests with keys from the open bag. unlock_target tries the room's
 * barriers before containers. unlock_barrier sends a barrier with a list of keys to set_key_into,
 * which records each inserted key until none remain, and a barrier with a single key to
 * unlock_with_key. Barrier keys and the found key are compared in upper case, and unlocking sets
 * the state to CLOSED. progression_key_is_exhausted scans every barrier and container, so a key
 * that is not consumed is taken from the bag once nothing still needs it.
 */
#include "engine/objects/locks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/objects/container_lookup.h"
#include "engine/text/case.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/barrier_view.h"
#include "engine/world/name_resolution.h"

namespace korven::objects {
namespace {

using namespace world;

bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> upper_all(std::vector<std::string> texts) {
    for (std::string& text : texts)
        text = text::upper(text);
    return texts;
}

// Turns underscores into blanks for the unlock message only; for example A_B reads A B.
std::string spoken(std::string id) {
    std::replace(id.begin(), id.end(), '_', ' ');
    return id;
}

// The key phrase among the open bag's stacks: the key's id, or the refusal that stands.
struct KeyLookup {
    std::optional<std::string> key;
    CommandResult refusal;
};
KeyLookup find_key(Game& game, std::string_view phrase) {
    const ItemStacks* bag = open_bag_stacks(game);
    if (bag == nullptr) return {std::nullopt, objects::refusal("OPEN YOUR BAG FIRST.")};
    const NameMatch match = resolve_name(phrase, *bag);
    if (match.ambiguous) return {std::nullopt, objects::refusal("BE MORE SPECIFIC.")};
    if (!match.name)
        return {std::nullopt, objects::refusal("YOU DO NOT HAVE " + std::string(phrase) + ".")};
    // The refusal is default-constructed when a key is found, so callers test key, never refusal.
    return {match.name, {}};
}

// A gate of several keys takes them one at a time and unlocks with the last.
CommandResult set_key_into(Game& game, Barrier barrier, const std::string& key) {
    const std::string name = barrier.name();
    const std::vector<std::string> required = upper_all(barrier.keys());
    std::vector<std::string> inserted = upper_all(barrier.inserted_keys());
    // A key outside the required list and one already inserted get the same refusal, so a
    // duplicate never counts twice.
    if (!contains(required, key) || contains(inserted, key))
        return refusal(key + " DOES NOT FIT THE " + name + ".");
    // One unit leaves the bag per insertion. inserted is extended locally, so the count below sees
    // the new key without rereading the barrier.
    remove_one(game.world.bag().contents, key);
    barrier.add_inserted_key(key);
    inserted.push_back(key);
    // Worked example: required A, B, C with A inserted. Setting B leaves 1 and answers 1 KEY
    // REMAINS; setting C leaves 0, sets CLOSED and answers ALL 3 KEYS TURN.
    const auto remaining = std::count_if(required.begin(), required.end(),
                                         [&](const auto& id) { return !contains(inserted, id); });
    const std::string set_in = "YOU SET THE " + key + " INTO THE " + name + ".";
    if (remaining == 0) {
        barrier.set_state("CLOSED");
        return answer({set_in, "ALL " + std::to_string(required.size()) + " KEYS TURN. THE " +
                                   name + " UNLOCKS."});
    }
    return answer({set_in, std::to_string(remaining) + " KEY" +
                               (remaining == 1 ? " REMAINS." : "S REMAIN.")});
}

CommandResult unlock_with_key(Game& game, Barrier barrier, const std::string& key) {
    const std::string name = barrier.name();
    const std::optional<std::string> lock_key = barrier.key();
    if (!lock_key || text::upper(*lock_key) != key)
        return refusal(key + " DOES NOT FIT THE " + name + ".");
    // The state changes before the exhaustion check, so this barrier no longer counts as LOCKED
    // and cannot keep its own key in the bag.
    barrier.set_state("CLOSED");
    std::vector<std::string> lines = {"YOU UNLOCK THE " + name + " WITH THE " + spoken(key) + "."};
    // A consumed key always leaves. Any other key stays unless no other lock in the world still
    // takes it.
    if (barrier.consume_key()) {
        remove_one(game.world.bag().contents, key);
        lines.push_back("THE " + key + " IS USED UP.");
    } else if (progression_key_is_exhausted(game, key)) {
        remove_one(game.world.bag().contents, key);
        lines.push_back("THE " + key + " IS NO LONGER NEEDED.");
    }
    return answer(std::move(lines));
}

CommandResult unlock_barrier(Game& game, Barrier barrier, std::string_view key_phrase) {
    const std::string name = barrier.name();
    // The guards run in order: a permanent obstruction, then any state other than LOCKED, are
    // refused before the bag is looked at.
    if (barrier.is_permanent_obstruction()) return refusal("THE " + name + " DOES NOT USE A KEY.");
    if (barrier.state() != "LOCKED") return refusal("THE " + name + " DOES NOT NEED THAT KEY.");
    KeyLookup found = find_key(game, key_phrase);
    if (!found.key) return found.refusal;
    // A non-empty keys list makes the barrier a gate of several keys, whatever single key it may
    // also name.
    if (!barrier.keys().empty()) return set_key_into(game, barrier, *found.key);
    return unlock_with_key(game, barrier, *found.key);
}

CommandResult unlock_container(Game& game, Container& chest, std::string_view key_phrase) {
    const std::string& name = chest.name;
    if (chest.kind != "CHEST") return refusal("THE " + name + " DOES NOT USE A KEY.");
    if (!chest.is_locked) return refusal(name + " IS NOT LOCKED.");
    KeyLookup found = find_key(game, key_phrase);
    if (!found.key) return found.refusal;
    const std::string& key = *found.key;
    // The chest's key_name is compared exactly, without upper-casing.
    if (chest.key_name != key) return refusal(key + " DOES NOT FIT " + name + ".");
    // Chest keys are one-use pickups: every lock has its own, even when they share an id.
    chest.is_locked = false;
    remove_one(game.world.bag().contents, key);
    return answer({"YOU UNLOCK THE " + name + ".", "THE " + key + " IS USED UP."});
}

}  // namespace

CommandResult unlock_target(Game& game, std::string_view target, std::string_view key) {
    if (target.empty()) return refusal("UNLOCK WHAT?");
    if (key.empty()) return refusal("UNLOCK IT WITH WHAT?");
    // Barriers are resolved first, so a target matching both a barrier and a container goes to the
    // barrier. An ambiguous barrier stops the search.
    const BarrierMatch barrier = resolve_barrier(game, target);
    if (barrier.ambiguous) return refusal("WHICH DOOR OR GATE?");
    if (barrier.barrier != nullptr) return unlock_barrier(game, Barrier(*barrier.barrier), key);
    ContainerLookup lookup =
        look_up_container(game, target, "THERE IS NOTHING HERE BY THAT NAME TO UNLOCK.");
    if (lookup.container == nullptr) return lookup.refusal;
    return unlock_container(game, *lookup.container, key);
}

bool progression_key_is_exhausted(Game& game, std::string_view key) {
    const std::string wanted = text::upper(key);
    for (auto& [id, record] : game.world.barriers.items()) {
        const Barrier barrier(record);
        // Only LOCKED barriers can still need the key; CLOSED or open ones are skipped.
        if (barrier.state() != "LOCKED") continue;
        if (const std::optional<std::string> single = barrier.key();
            single && text::upper(*single) == wanted)
            return false;
        // A gate of several keys that still waits for this one still needs it.
        if (contains(upper_all(barrier.keys()), wanted) &&
            !contains(upper_all(barrier.inserted_keys()), wanted))
            return false;
    }
    // Containers are compared with the key exactly as passed in, without upper-casing.
    for (const auto& [id, container] : game.world.containers)
        if (container.is_locked && container.key_name == key) return false;
    return true;
}

}  // namespace korven::objects
