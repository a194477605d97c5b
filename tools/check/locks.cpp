// Locks and keys that cannot meet: a multi-key barrier naming one key twice (the game wants
// every listed key set in, and one key is set in once), a key that no lock wants, a lock whose
// key the world holds nowhere.
#include <set>
#include <string>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/text/words.h"
#include "tools/check/warnings.h"

namespace korven::tools {
namespace {

using content::find_member;
using content::plain_text;
using Path = content::JsonPositions;

// One lock found in the content, with the key id it wants. The path is the position a warning
// points at, and the phrase goes into the message.
struct Lock {
    std::string key;
    std::string path;  // where the key is named
    std::string what;  // "barrier north of room r1"
};

// Takes the path by value, appends one part and returns the copy, so callers can nest at(at(path,
// a), b) without changing their own string.
std::string at(std::string path, std::string_view part) {
    Path::append(path, part);
    return path;
}

// The key named by `member` of `owner`, when it names one (null means no key).
void add_lock(std::vector<Lock>& locks, const Json& owner, std::string_view member,
              const std::string& path, const std::string& what) {
    // A missing member and a JSON null both mean the owner needs no key, so neither one adds a
    // lock.
    const Json* key = find_member(owner, member);
    if (key == nullptr || key->is_null()) return;
    locks.push_back({plain_text(*key), at(path, member), what});
}

// Walks every floor's rooms and collects the keys named by each barrier's key and keys members,
// the stairs up and down, and each locked exit. A floor without a rooms member is skipped. A key
// named twice in one barrier's keys list is warned about here, as soon as it is found.
std::vector<Lock> room_locks(const Json& rooms, WarningSink& sink) {
    std::vector<Lock> locks;
    for (const auto& [floor_id, floor] : rooms.items()) {
        const Json* floor_rooms = find_member(floor, "rooms");
        if (floor_rooms == nullptr) continue;
        for (const auto& [room_id, room] : floor_rooms->items()) {
            const std::string path = Path::path({"rooms", floor_id, "rooms", room_id});
            if (const Json* barriers = find_member(room, "barriers"))
                for (const auto& [route, barrier] : barriers->items()) {
                    const std::string where = at(at(path, "barriers"), route);
                    const std::string what = "barrier " + route + " of room " + room_id;
                    add_lock(locks, barrier, "key", where, what);
                    const Json* keys = find_member(barrier, "keys");
                    // A barrier may name both key and keys, and both are collected. keys is read
                    // only when it is an array.
                    if (keys == nullptr || !keys->is_array()) continue;
                    // seen is cleared for each barrier, so one key shared by two barriers does not
                    // count as a duplicate.
                    std::set<std::string> seen;
                    for (size_t i = 0; i < keys->size(); ++i) {
                        const std::string key = plain_text((*keys)[i]);
                        const std::string key_path = at(at(where, "keys"), std::to_string(i));
                        // insert returns false on a repeat. For keys ["A", "B", "A"], the warning
                        // points at index 2, and only the first A and B become locks.
                        if (!seen.insert(key).second) {
                            sink.add(key_path, what + " names key `" + key +
                                                   "` twice in `keys`, so it can never open; "
                                                   "name each key once");
                            continue;
                        }
                        locks.push_back({key, key_path, what});
                    }
                }
            // Stair keys take the room's path plus the member name, so a warning points at
            // stair_up_key or stair_down_key.
            add_lock(locks, room, "stair_up_key", path, "stair up of room " + room_id);
            add_lock(locks, room, "stair_down_key", path, "stair down of room " + room_id);
            if (const Json* exits = find_member(room, "locked_exits"))
                for (const auto& [route, lock] : exits->items())
                    add_lock(locks, lock, "key", at(at(path, "locked_exits"), route),
                             "exit lock " + route + " of room " + room_id);
        }
    }
    return locks;
}

// Only the member names of a stack object count; quantities are never read, so an item listed with
// quantity 0 still counts as held.
void add_keys_of(std::set<std::string>& held, const Json* stacks) {
    if (stacks == nullptr || !stacks->is_object()) return;
    for (const auto& [id, quantity] : stacks->items())
        held.insert(id);
}

// A drop list must be an array whose entries carry an items stack object; any other shape adds
// nothing.
void add_drops(std::set<std::string>& held, const Json* drops) {
    if (drops == nullptr || !drops->is_array()) return;
    for (const Json& drop : *drops)
        add_keys_of(held, find_member(drop, "items"));
}

// Every item id the world hands the player somewhere: on a floor, in a container, on sale or in
// exchange, on an enemy, in the starting bag or hands.
std::set<std::string> held_anywhere(const content::ContentTables& tables) {
    std::set<std::string> held;
    for (const auto& [floor_id, floor] : tables.ROOM_DEFS.items())
        if (const Json* rooms = find_member(floor, "rooms"))
            for (const auto& [room_id, room] : rooms->items()) {
                add_keys_of(held, find_member(room, "items"));
                add_drops(held, find_member(room, "enemy_drops"));
            }
    for (const auto& [id, container] : tables.CONTAINER_DEFS.items()) {
        add_keys_of(held, find_member(container, "contents"));
        add_drops(held, find_member(container, "released_enemy_drops"));
    }
    for (const auto& [id, vendor] : tables.VENDOR_DEFS.items()) {
        add_keys_of(held, find_member(vendor, "inventory"));
        if (const Json* exchanges = find_member(vendor, "exchanges");
            exchanges && exchanges->is_array())
            for (const Json& exchange : *exchanges)
                add_keys_of(held, find_member(exchange, "receive"));
    }
    for (const auto& [id, enemy] : tables.ENEMY_DEFS.items())
        if (const Json* carried = find_member(enemy, "carried_items");
            carried && carried->is_array())
            for (const Json& entry : *carried)
                if (const Json* item = find_member(entry, "item")) held.insert(plain_text(*item));
    for (const auto& [id, quantity] : tables.STARTING_BAG_CONTENTS.items())
        held.insert(id);
    // Starting equipment maps a slot to an item id; a slot set to null is empty and adds nothing.
    if (const Json* equipment =
            find_member(tables.SETTINGS, content::settings_key::starting_equipment))
        for (const auto& [slot, item] : equipment->items())
            if (!item.is_null()) held.insert(plain_text(item));
    return held;
}

// Keys are the items written as keys: of type KEY, or named with KEY as the last word.
bool is_key_item(const std::string& id, const Json& def) {
    const Json* type = find_member(def, "type");
    if (type != nullptr && type->is_string() && type->get_ref<const std::string&>() == "KEY")
        return true;
    // Splits the id into words: "IRON KEY" counts as a key, while "KEY RING" does not. A KEY type
    // is accepted by the test above before the name is looked at.
    const std::vector<std::string_view> words = text::split_words(id);
    return !words.empty() && words.back() == "KEY";
}

}  // namespace

// Collects every lock, including each container's key_name, then warns once per lock whose key is
// held nowhere. The union of lock keys and vendor exchange gives then becomes wanted. Finally,
// each key item in the item sections that is not wanted is warned about.
void warn_locks(const content::ContentTables& tables, WarningSink& sink) {
    std::vector<Lock> locks = room_locks(tables.ROOM_DEFS, sink);
    for (const auto& [id, container] : tables.CONTAINER_DEFS.items())
        add_lock(locks, container, "key_name", Path::path({"containers", id}), "container " + id);

    const std::set<std::string> held = held_anywhere(tables);
    std::set<std::string> wanted;
    for (const Lock& lock : locks) {
        wanted.insert(lock.key);
        // The warning is given per lock, so two doors that want one missing key give two warnings.
        if (!held.count(lock.key))
            sink.add(lock.path, lock.what + " wants key `" + lock.key +
                                    "`, which no room, container, vendor, enemy or starting "
                                    "bag holds; place it where the player can find it");
    }
    // An exchange that takes a key is a use for it.
    for (const auto& [id, vendor] : tables.VENDOR_DEFS.items())
        if (const Json* exchanges = find_member(vendor, "exchanges");
            exchanges && exchanges->is_array())
            for (const Json& exchange : *exchanges)
                if (const Json* give = find_member(exchange, "give"))
                    wanted.insert(plain_text(*give));

    // Key items are searched in every ITEM_SECTIONS section of CONTENT. A key named only twice
    // within one barrier still counts as wanted, because its first entry was recorded as a lock.
    for (const auto& [category, section] : content::ITEM_SECTIONS) {
        const Json* entries = find_member(tables.CONTENT, section);
        if (entries == nullptr) continue;
        for (const auto& [id, def] : entries->items())
            if (is_key_item(id, def) && !wanted.count(id))
                sink.add(Path::path({section, id}),
                         "key `" + id +
                             "` opens no lock: no barrier, chest, stair or exit lock "
                             "names it; name it as a lock's key or remove it");
    }
}

}  // namespace korven::tools
