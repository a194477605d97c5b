#include "engine/content/content_tables.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/content_validation.h"
#include "engine/content/errors.h"
#include "engine/content/json_fields.h"
#include "engine/content/settings.h"

namespace korven::content {
namespace {

// Adds a member to an object whose keys are known to be new (taken from one JSON object), without
// the linear search that the object's own insertion makes.
void append_member(Json& object, const std::string& key, const Json& value) {
    object.get_ref<Json::object_t&>().emplace_back(key, value);
}

// Makes a value where a map stores it: a definition is large, and the map's node is built from
// this by conversion, so the definition is never moved.
template <typename Make>
struct BuiltInPlace {
    Make make;
    operator decltype(make())() const { return make(); }
};
template <typename Make>
BuiltInPlace(Make) -> BuiltInPlace<Make>;

template <typename Map, typename Make>
void emplace_built(Map& map, const std::string& key, Make make) {
    map.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                std::forward_as_tuple(BuiltInPlace{std::move(make)}));
}

}  // namespace

const ItemDef* ContentTables::item(std::string_view id) const {
    auto it = item_defs.find(id);
    return it == item_defs.end() ? nullptr : &it->second;
}

const ItemDef& ContentTables::item_or_undefined(std::string_view id) const {
    const ItemDef* def = item(id);
    return def != nullptr ? *def : undefined_item_def();
}

const Json& ContentTables::item_def(std::string_view id) const {
    return *item_or_undefined(id).raw;
}

std::optional<ItemCategory> ContentTables::item_category(std::string_view id) const {
    const ItemDef* def = item(id);
    if (def == nullptr) return std::nullopt;
    return def->category;
}

const Json* ContentTables::item_effect(std::string_view id) const {
    return find_member(ITEM_EFFECTS, id);
}

const EnemyDef* ContentTables::enemy(std::string_view id) const {
    auto it = enemy_defs.find(id);
    return it == enemy_defs.end() ? nullptr : &it->second;
}

const EnemyDef& ContentTables::enemy_or_fallback(std::string_view id) const {
    const EnemyDef* def = enemy(id);
    return def != nullptr ? *def : fallback_enemy_def();
}

const Json* ContentTables::enemy_def(std::string_view id) const {
    const EnemyDef* def = enemy(id);
    return def != nullptr ? def->raw : nullptr;
}

ContentTables::ContentTables(Json content)
    : CONTENT(std::move(content)),
      SETTINGS(CONTENT.at("settings")),
      ENEMY_DEFS(CONTENT.at("enemies")),
      VENDOR_DEFS(CONTENT.at("vendors")),
      ROOM_DEFS(CONTENT.at("rooms")),
      CONTAINER_DEFS(CONTENT.at("containers")) {}

std::shared_ptr<const ContentTables> form_tables(Json content) {
    auto tables = std::make_shared<ContentTables>(std::move(content));
    ContentTables& t = *tables;
    const Json& c = t.CONTENT;

    t.STARTING_BAG_CONTENTS = Json::object();
    if (const Json* start = find_member(t.SETTINGS, settings_key::starting_inventory)) {
        for (const auto& [id, quantity] : start->items())
            if (is_integer(quantity) &&
                (quantity.is_number_unsigned() ? quantity.get<std::uint64_t>() > 0
                                               : quantity.get<std::int64_t>() > 0))
                append_member(t.STARTING_BAG_CONTENTS, id, quantity);
    }

    // An id defined twice (only unvalidated content can hold one) keeps the place of its first
    // definition and the value of its last; its category is that of its first section.
    // Positions are found through a hash index, as the merged table's own lookups are linear.
    t.ITEM_DEFS = Json::object();
    std::vector<ItemCategory> categories;
    {
        size_t count = 0;
        for (const auto& entry : ITEM_SECTIONS)
            count += c.at(entry.section).size();
        TextMap<size_t> position;
        position.reserve(count);
        categories.reserve(count);
        Json::object_t& merged = t.ITEM_DEFS.get_ref<Json::object_t&>();
        merged.reserve(count);
        for (const auto& entry : ITEM_SECTIONS) {
            for (const auto& [id, def] : c.at(entry.section).items()) {
                auto [it, added] = position.emplace(id, merged.size());
                if (!added) {
                    (merged.begin() + static_cast<std::ptrdiff_t>(it->second))->second = def;
                    continue;
                }
                merged.emplace_back(id, def);
                categories.push_back(entry.category);
            }
        }
    }

    t.ITEM_EFFECTS = Json::object();
    for (const auto& [id, def] : c.at("items").items())
        if (const Json* effect = find_member(def, "effect"))
            append_member(t.ITEM_EFFECTS, id, *effect);

    const Json* travel_vendor = find_member(t.VENDOR_DEFS, "TRAVEL VENDOR");
    if (travel_vendor == nullptr) throw ContentLoadError("MISSING VENDOR: TRAVEL VENDOR");
    const Json* wares = find_member(*travel_vendor, "inventory");
    t.VENDOR_WARES = wares != nullptr ? *wares : Json::object();

    // Typed definitions and indexes point into the tables above, which never change from here
    // on. The merged table is walked in step with the categories found while merging it.
    t.item_defs.reserve(t.ITEM_DEFS.size());
    size_t index = 0;
    for (const auto& [id, def] : t.ITEM_DEFS.get_ref<const Json::object_t&>())
        emplace_built(t.item_defs, id, [&id = id, &def = def, category = categories[index++]] {
            return read_item_def(id, category, def);
        });
    t.enemy_defs.reserve(t.ENEMY_DEFS.size());
    for (const auto& [id, def] : t.ENEMY_DEFS.items())
        emplace_built(t.enemy_defs, id, [&id = id, &def = def] { return read_enemy_def(id, def); });
    for (const auto& [floor_id, floor] : t.ROOM_DEFS.items())
        for (const auto& [room_id, room] : floor.at("rooms").items())
            t.room_defs.push_back(
                std::make_shared<const RoomDef>(read_room_def(floor_id, room_id, room)));
    return tables;
}

namespace {

std::shared_ptr<const ContentTables> start_up_from(const std::filesystem::path& content_dir,
                                                   JsonPositions* positions) {
    Json content = load_content(content_dir, positions);
    validate_content(content);
    return form_tables(std::move(content));
}

}  // namespace

std::shared_ptr<const ContentTables> start_up(const std::filesystem::path& content_dir) {
    return start_up_from(content_dir, nullptr);
}

std::shared_ptr<const ContentTables> start_up(const std::filesystem::path& content_dir,
                                              JsonPositions& positions) {
    return start_up_from(content_dir, &positions);
}

}  // namespace korven::content
