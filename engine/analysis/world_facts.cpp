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

constexpr std::string_view kWeaponFamilies[] = {"DAGGER", "BROADSWORD", "GREATSWORD", "FLAIL",
                                                "GREAT AXE"};

bool held_in_bag(const Game& game, const std::string& item) {
    return world::carried_item_quantity(game, item) > 0;
}

bool any_weapon_in_bag(const Game& game, const WorldFacts& facts) {
    return std::any_of(facts.weapons.begin(), facts.weapons.end(),
                       [&](const std::string& weapon) { return held_in_bag(game, weapon); });
}

bool wanted_by_exchange(const Game& game, const std::string& item) {
    for (const auto& [id, vendor] : game.world.vendors)
        for (const std::string& give : open_exchanges(vendor))
            if (give == item) return true;
    return false;
}

}  // namespace

world::Room* find_room(world::World& world, const std::string& key) {
    const size_t slash = key.find('/');
    if (slash == std::string::npos) return nullptr;
    return world.find_room(key.substr(0, slash), key.substr(slash + 1));
}

WorldFacts gather_facts(Game& game) {
    WorldFacts facts;
    for (auto& [floor_id, floor] : game.world.floors)
        for (auto& [room_id, room] : floor.rooms) {
            ++facts.rooms;
            if (room.dark) facts.darkness = true;
            if (room.finale.is_object() && !room.finale.empty())
                facts.finales.push_back(room_key(room));
            if (room.stair_up_key) facts.keys.insert(text::upper(*room.stair_up_key));
            if (room.stair_down_key) facts.keys.insert(text::upper(*room.stair_down_key));
        }
    for (auto& [id, record] : game.world.barriers.items()) {
        const Barrier barrier(record);
        if (barrier.key()) facts.keys.insert(text::upper(*barrier.key()));
        for (const std::string& key : barrier.keys())
            facts.keys.insert(text::upper(key));
        if (barrier.burn_tool()) facts.burning = true;
    }
    for (const auto& [id, container] : game.world.containers)
        if (container.key_name) facts.keys.insert(text::upper(*container.key_name));
    for (const auto& [id, vendor] : game.world.vendors)
        for (const std::string& give : open_exchanges(vendor))
            facts.exchanged.insert(give);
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

int key_demand(const Game& game, const std::string& key) {
    int used_up = 0;
    bool kept = false;
    for (const auto& [id, record] : game.world.barriers.items()) {
        const Barrier barrier(const_cast<Json&>(record));
        if (barrier.state() != "LOCKED") continue;
        const std::vector<std::string> wanted = keys_still_wanted(barrier);
        if (std::find(wanted.begin(), wanted.end(), key) == wanted.end()) continue;
        if (!barrier.keys().empty() || barrier.consume_key())
            ++used_up;
        else
            kept = true;
    }
    for (const auto& [id, container] : game.world.containers)
        if (container.is_locked && container.kind == "CHEST" && container.key_name &&
            text::upper(*container.key_name) == key)
            ++used_up;
    return used_up + (kept ? 1 : 0);
}

bool key_spare(const Game& game, const std::string& key) {
    return world::carried_item_quantity(game, key) >= key_demand(game, key);
}

std::vector<std::string> open_exchanges(const world::Vendor& vendor) {
    std::vector<std::string> gives;
    if (!vendor.exchanges.is_array()) return gives;
    for (size_t index = 0; index < vendor.exchanges.size(); ++index) {
        const Json& exchange = vendor.exchanges[index];
        const Json* once = content::find_member(exchange, "once");
        const bool one_time = once == nullptr || content::is_true(once);
        const std::string done = "exchange_" + std::to_string(index) + "_completed";
        if (one_time && content::is_true(content::find_member(vendor.state, done))) continue;
        if (const Json* give = content::find_member(exchange, "give"))
            gives.push_back(text::upper(content::plain_text(*give)));
    }
    return gives;
}

bool altar_pending(const Game& game) {
    for (const auto& [id, container] : game.world.containers)
        if (container.sacrifice_type && !container.sacrifice_complete && !container.is_broken)
            return true;
    return false;
}

bool is_useful(const Game& game, const WorldFacts& facts, const std::string& item) {
    if (item == "GOLD COIN") return true;
    if (item == "OIL") return facts.darkness;
    if (item == world::kTorch)
        return (facts.darkness || facts.burning) &&
               !world::player_possesses_item(game, world::kTorch);
    if (facts.keys.count(item) != 0 &&
        key_demand(game, item) > world::carried_item_quantity(game, item))
        return true;
    if (facts.weapons.count(item) != 0 && altar_pending(game) && !any_weapon_in_bag(game, facts))
        return true;
    return facts.exchanged.count(item) != 0 && wanted_by_exchange(game, item) &&
           !held_in_bag(game, item);
}

bool holds_useful(const Game& game, const WorldFacts& facts, const world::Container& container) {
    // Coins taken out of a container stay coins in the bag, not gold; only a crate spills them
    // onto the floor, where taking them counts.
    for (const auto& [item, quantity] : container.contents)
        if (quantity > 0 && (item != "GOLD COIN" || container.kind == "CRATE") &&
            is_useful(game, facts, item))
            return true;
    return false;
}

bool worth_buying(const Game& game, const WorldFacts& facts, const std::string& ware) {
    if (ware == "OIL") return facts.darkness && !held_in_bag(game, "OIL");
    if (ware == "GOLD COIN") return false;
    return is_useful(game, facts, ware);
}

std::vector<std::string> item_sources(Game& game, const std::string& item) {
    std::vector<std::string> sources;
    auto add = [&](const std::string& key) {
        if (std::find(sources.begin(), sources.end(), key) == sources.end()) sources.push_back(key);
    };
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
            if (room.items.find(item) != nullptr || drops_hold(room.enemy_drops))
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
