/*
 * Derives, from a live game, the facts a route search needs. gather_facts scans floors, barriers,
 * containers, vendors and item definitions once into a WorldFacts: the room count, darkness,
 * finales, key names, weapons, exchanged items and the top key price. The other functions read
 * those facts together with the game's current state. They judge how many copies of a key are
 * still needed, which vendor exchanges remain open, whether an item or ware is worth taking, and
 * where an item can be found. Key and exchange names are stored upper-cased, so lookups against
 * them match only upper-case names.
 */
#include "engine/analysis/world_facts.h"

#include <algorithm>

#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/world/bag.h"
#include "engine/world/torch_light.h"

namespace korven::analysis {

using world::Barrier;
using world::Game;

namespace {

// Families that make an item a weapon even when its category is not Weapons; the item's family is
// upper-cased before the comparison.
constexpr std::string_view kWeaponFamilies[] = {"DAGGER", "BROADSWORD", "GREATSWORD", "FLAIL",
                                                "GREAT AXE"};

bool held_in_bag(const Game& game, const std::string& item) {
    return world::carried_item_quantity(game, item) > 0;
}

// How many of the item the exchanges still open for it want, the most of them; 0 when none.
int exchange_wants(const Game& game, const WorldFacts& facts, const std::string& item) {
    // facts.exchanged comes from gather_facts, so an item that had no open exchange then returns 0
    // here without scanning the vendors.
    if (facts.exchanged.count(item) == 0) return 0;
    int wanted = 0;
    for (const auto& [id, vendor] : game.world.vendors)
        for (const std::string& give : open_exchanges(vendor))
            if (give == item) {
                // open_exchanges yields only gives whose deciding exchange exists, so this pointer
                // is not null. A missing or non-integer quantity counts as 1, so two vendors
                // wanting 3 and 2 of an item give 3.
                const Json* quantity =
                    content::find_member(*deciding_exchange(vendor, give), "quantity");
                wanted = std::max(wanted, quantity != nullptr && quantity->is_number_integer()
                                              ? quantity->get<int>()
                                              : 1);
            }
    return wanted;
}

}  // namespace

// Splits at the first slash, so "a/b" looks up floor "a" and room "b"; a key with no slash gives
// null.
world::Room* find_room(world::World& world, const std::string& key) {
    const size_t slash = key.find('/');
    if (slash == std::string::npos) return nullptr;
    return world.find_room(key.substr(0, slash), key.substr(slash + 1));
}

// The facts describe the world as it stands at this call and do not follow later changes.
WorldFacts gather_facts(Game& game) {
    WorldFacts facts;
    for (auto& [floor_id, floor] : game.world.floors)
        for (auto& [room_id, room] : floor.rooms) {
            ++facts.rooms;
            if (room.def->dark) facts.darkness = true;
            if (room.def->finale.is_object() && !room.def->finale.empty())
                facts.finales.push_back(room_key(room));
            if (room.def->stair_up_key) facts.keys.insert(text::upper(*room.def->stair_up_key));
            if (room.def->stair_down_key) facts.keys.insert(text::upper(*room.def->stair_down_key));
        }
    for (auto& [id, record] : game.world.barriers.items()) {
        const Barrier barrier(record);
        if (barrier.key()) facts.keys.insert(text::upper(*barrier.key()));
        for (const std::string& key : barrier.keys())
            facts.keys.insert(text::upper(key));
        if (barrier.burn_tool() && text::upper(*barrier.burn_tool()) == world::kTorch)
            facts.torch_burning = true;
    }
    for (const auto& [id, container] : game.world.containers)
        if (container.key_name) facts.keys.insert(text::upper(*container.key_name));
    for (const auto& [id, vendor] : game.world.vendors) {
        for (const std::string& give : open_exchanges(vendor))
            facts.exchanged.insert(give);
        // Runs after every key name has been collected, because it prices only wares already in
        // facts.keys. key_prices keeps the highest integer price among them, or 0 if there is
        // none.
        for (const auto& [ware, entry] : vendor.inventory.items()) {
            const Json* price = content::find_member(entry, "price");
            if (facts.keys.count(ware) != 0 && price != nullptr && price->is_number_integer())
                facts.key_prices = std::max(facts.key_prices, price->get<int>());
        }
    }
    // An item is a weapon by its category or by its family. Ids that have no item definition are
    // skipped.
    for (const auto& [id, definition] : game.tables().ITEM_DEFS.items()) {
        const content::ItemDef* item = game.tables().item(id);
        if (item == nullptr) continue;
        const bool weapon =
            item->category == content::ItemCategory::Weapons ||
            (item->family && std::find(std::begin(kWeaponFamilies), std::end(kWeaponFamilies),
                                       text::upper(*item->family)) != std::end(kWeaponFamilies));
        if (weapon) facts.weapons.insert(id);
    }
    return facts;
}

// With a key set, returns each set key not yet inserted, upper-cased: a set {A, B, C} with B
// inserted gives {A, C}. Otherwise returns the single key, or nothing.
std::vector<std::string> keys_still_wanted(const Barrier& barrier) {
    std::vector<std::string> wanted;
    const std::vector<std::string> set = barrier.keys();
    if (!set.empty()) {
        std::vector<std::string> inserted;
        for (const std::string& key : barrier.inserted_keys())
            inserted.push_back(text::upper(key));
        for (const std::string& key : set)
            if (std::find(inserted.begin(), inserted.end(), text::upper(key)) == inserted.end())
                wanted.push_back(text::upper(key));
        return wanted;
    }
    if (barrier.key()) wanted.push_back(text::upper(*barrier.key()));
    return wanted;
}

// Counts the copies of key that locked barriers and chests still need, and key must be upper-case.
// A barrier with a key set, or one that consumes its key, uses one copy each. Barriers that keep
// the key add only one copy between them, since that copy can be used again. Two consuming
// barriers, one locked chest and three keeping barriers give 2 + 1 + 1 = 4.
int key_demand(const Game& game, const std::string& key) {
    int used_up = 0;
    bool kept = false;
    for (const auto& [id, record] : game.world.barriers.items()) {
        // Barrier wraps a non-const Json, so the const record is cast.
        const Barrier barrier(const_cast<Json&>(record));
        if (barrier.state() != "LOCKED") continue;
        const std::vector<std::string> wanted = keys_still_wanted(barrier);
        if (std::find(wanted.begin(), wanted.end(), key) == wanted.end()) continue;
        if (!barrier.keys().empty() || barrier.consume_key())
            ++used_up;
        else
            kept = true;
    }
    // Only locked chests count here, each taking one copy; other container kinds are ignored.
    for (const auto& [id, container] : game.world.containers)
        if (container.is_locked && container.kind == "CHEST" && container.key_name &&
            text::upper(*container.key_name) == key)
            ++used_up;
    return used_up + (kept ? 1 : 0);
}

// True when the carried copies cover the whole demand, so it is always true for a key nothing
// still needs.
bool key_spare(const Game& game, const std::string& key) {
    return world::carried_item_quantity(game, key) >= key_demand(game, key);
}

// Returns the first exchange whose give text, upper-cased, equals give, so give must be upper-case
// to match. Returns null when exchanges is not an array or nothing matches.
const Json* deciding_exchange(const world::Vendor& vendor, const std::string& give) {
    if (!vendor.exchanges.is_array()) return nullptr;
    for (const Json& exchange : vendor.exchanges)
        if (const Json* offered = content::find_member(exchange, "give");
            offered != nullptr && text::upper(content::plain_text(*offered)) == give)
            return &exchange;
    return nullptr;
}

std::vector<std::string> open_exchanges(const world::Vendor& vendor) {
    std::vector<std::string> gives;
    if (!vendor.exchanges.is_array()) return gives;
    for (size_t index = 0; index < vendor.exchanges.size(); ++index) {
        const Json& exchange = vendor.exchanges[index];
        const Json* give = content::find_member(exchange, "give");
        if (give == nullptr) continue;
        const std::string item = text::upper(content::plain_text(*give));
        // Only the first exchange for an item is ever consulted.
        if (deciding_exchange(vendor, item) != &exchange) continue;
        const Json* once = content::find_member(exchange, "once");
        // A missing "once" field makes the exchange one-time. Its completion flag in the vendor
        // state is named by its array index, so index 2 reads "exchange_2_completed".
        const bool one_time = once == nullptr || content::is_true(once);
        const std::string done = "exchange_" + std::to_string(index) + "_completed";
        if (one_time && content::is_true(content::find_member(vendor.state, done))) continue;
        gives.push_back(item);
    }
    return gives;
}

// An altar is pending while any container has a sacrifice type and is neither complete nor broken.
bool altar_pending(const Game& game) {
    for (const auto& [id, container] : game.world.containers)
        if (container.sacrifice_type && !container.sacrifice_complete && !container.is_broken)
            return true;
    return false;
}

bool possesses_weapon(const Game& game, const WorldFacts& facts) {
    return std::any_of(facts.weapons.begin(), facts.weapons.end(), [&](const std::string& weapon) {
        return world::player_possesses_item(game, weapon);
    });
}

// Needs the torch in possession, plus a lit or oiled torch or oil in the bag.
bool torch_can_burn(const Game& game) {
    const world::Player& player = game.player;
    return world::player_possesses_item(game, world::kTorch) &&
           (player.torch_lit || player.torch_oiled || held_in_bag(game, "OIL"));
}

// Checks run in order. Gold is always useful. Oil counts when there is darkness or a barrier that
// burns with the torch. A torch counts under those conditions only while none is held. A key
// counts while its demand exceeds the carried count. Failing those, an item stays useful while
// fewer are carried than the largest open exchange wants, so carrying 1 where 3 are wanted still
// counts.
bool is_useful(const Game& game, const WorldFacts& facts, const std::string& item) {
    if (item == "GOLD COIN") return true;
    // Oil lights dark rooms and the torch that burns a barrier.
    if (item == "OIL") return facts.darkness || facts.torch_burning;
    if (item == world::kTorch)
        return (facts.darkness || facts.torch_burning) &&
               !world::player_possesses_item(game, world::kTorch);
    if (facts.keys.count(item) != 0 &&
        key_demand(game, item) > world::carried_item_quantity(game, item))
        return true;
    // A weapon in a hand serves the altar too: it can be unequipped into the bag and offered.
    if (facts.weapons.count(item) != 0 && altar_pending(game) && !possesses_weapon(game, facts))
        return true;
    return world::carried_item_quantity(game, item) < exchange_wants(game, facts, item);
}

// True as soon as any item with a positive quantity is useful; an empty container gives false.
bool holds_useful(const Game& game, const WorldFacts& facts, const world::Container& container) {
    for (const auto& [item, quantity] : container.contents)
        if (quantity > 0 && is_useful(game, facts, item)) return true;
    return false;
}

bool worth_buying(const Game& game, const WorldFacts& facts, const std::string& ware) {
    // Coins bought for gold only turn back into gold.
    if (ware == "GOLD COIN") return false;
    // The search asks for oil only while the light falls short, so a second flask counts as much
    // as the first.
    if (ware == "OIL") return facts.darkness || facts.torch_burning;
    return is_useful(game, facts, ware);
}

// Lists "floor/room" keys where the item lies loose, is dropped by a room's or a container's
// enemies, sits in a placed container or is sold by a placed vendor. Each key appears once, in the
// order found. The item name is matched as given, without upper-casing.
std::vector<std::string> item_sources(Game& game, const std::string& item) {
    std::vector<std::string> sources;
    auto add = [&](const std::string& key) {
        if (std::find(sources.begin(), sources.end(), key) == sources.end()) sources.push_back(key);
    };
    // Drops must be an array of entries whose "items" member holds the item as a field name.
    auto drops_hold = [&](const Json& drops) {
        if (!drops.is_array()) return false;
        for (const Json& drop : drops)
            if (const Json* items = content::find_member(drop, "items");
                items != nullptr && content::find_member(*items, item) != nullptr)
                return true;
        return false;
    };
    for (auto& [floor_id, floor] : game.world.floors)
        for (auto& [room_id, room] : floor.rooms)
            if (room.items.find(item) != nullptr || drops_hold(room.def->enemy_drops))
                add(room_key(room));
    for (auto& [id, container] : game.world.containers)
        if (container.floor_id && container.room_id &&
            (container.contents.find(item) != nullptr ||
             drops_hold(container.released_enemy_drops)))
            add(*container.floor_id + "/" + *container.room_id);
    for (auto& [id, vendor] : game.world.vendors)
        if (vendor.floor_id && vendor.room_id &&
            content::find_member(vendor.inventory, item) != nullptr)
            add(*vendor.floor_id + "/" + *vendor.room_id);
    return sources;
}

}  // namespace korven::analysis
