#include "engine/content/content_tables.h"

#include "engine/content/content_loader.h"
#include "engine/content/content_validation.h"
#include "engine/content/errors.h"
#include "engine/content/json_fields.h"
#include "engine/content/settings.h"

namespace korven::content {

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

std::shared_ptr<const ContentTables> form_tables(Json content) {
    auto tables = std::make_shared<ContentTables>();
    ContentTables& t = *tables;
    t.CONTENT = std::move(content);
    const Json& c = t.CONTENT;

    t.SETTINGS = c.at("settings");

    t.STARTING_BAG_CONTENTS = Json::object();
    if (const Json* start = find_member(t.SETTINGS, settings_key::starting_inventory)) {
        for (const auto& [id, quantity] : start->items())
            if (is_integer(quantity) &&
                (quantity.is_number_unsigned() ? quantity.get<std::uint64_t>() > 0
                                               : quantity.get<std::int64_t>() > 0))
                t.STARTING_BAG_CONTENTS[id] = quantity;
    }

    t.ITEM_DEFS = Json::object();
    for (const auto& entry : ITEM_SECTIONS)
        for (const auto& [id, def] : c.at(entry.section).items())
            t.ITEM_DEFS[id] = def;

    t.ITEM_EFFECTS = Json::object();
    for (const auto& [id, def] : c.at("items").items())
        if (const Json* effect = find_member(def, "effect")) t.ITEM_EFFECTS[id] = *effect;

    t.ENEMY_DEFS = c.at("enemies");
    t.VENDOR_DEFS = c.at("vendors");

    const Json* travel_vendor = find_member(t.VENDOR_DEFS, "TRAVEL VENDOR");
    if (travel_vendor == nullptr) throw ContentLoadError("MISSING VENDOR: TRAVEL VENDOR");
    const Json* wares = find_member(*travel_vendor, "inventory");
    t.VENDOR_WARES = wares != nullptr ? *wares : Json::object();

    t.ROOM_DEFS = c.at("rooms");
    t.CONTAINER_DEFS = c.at("containers");

    // Typed definitions and indexes point into the tables above, which never change from here
    // on. An id defined twice (only unvalidated content can hold one) reads as the merged table
    // has it, the last definition, under the category of its first section.
    // (The merged table is an ordered map, whose lookups by key are linear, so it is walked,
    // never searched.)
    TextMap<ItemCategory> first_section;
    first_section.reserve(t.ITEM_DEFS.size());
    for (const auto& entry : ITEM_SECTIONS)
        for (const auto& [id, def] : c.at(entry.section).items())
            first_section.emplace(id, entry.category);
    t.item_defs.reserve(t.ITEM_DEFS.size());
    for (const auto& [id, def] : t.ITEM_DEFS.items())
        t.item_defs.emplace(id, read_item_def(id, first_section.find(id)->second, def));
    t.enemy_defs.reserve(t.ENEMY_DEFS.size());
    for (const auto& [id, def] : t.ENEMY_DEFS.items())
        t.enemy_defs.emplace(id, read_enemy_def(id, def));
    return tables;
}

std::shared_ptr<const ContentTables> start_up(const std::filesystem::path& content_dir) {
    Json content = load_content(content_dir);
    validate_content(content);
    return form_tables(std::move(content));
}

}  // namespace korven::content
