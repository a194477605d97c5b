#include "engine/content/content_tables.h"

#include "engine/content/content_loader.h"
#include "engine/content/content_validation.h"
#include "engine/content/errors.h"
#include "engine/content/settings.h"

namespace korven::content {
namespace {

const Json& empty_object() {
    static const Json empty = Json::object();
    return empty;
}

struct CategorySection {
    ItemCategory category;
    std::string_view section;
};

// The order in which the item table is merged; it differs from the order the files are read.
constexpr CategorySection kItemMergeOrder[] = {
    {ItemCategory::Items, "items"},
    {ItemCategory::Weapons, "weapons"},
    {ItemCategory::Helms, "helms"},
    {ItemCategory::Armors, "armors"},
    {ItemCategory::Accessories, "accessories"},
};

}  // namespace

std::string_view category_section(ItemCategory category) {
    for (const auto& entry : kItemMergeOrder)
        if (entry.category == category) return entry.section;
    return "";
}

const Json& ContentTables::item_def(std::string_view id) const {
    auto it = item_index.find(std::string(id));
    return it == item_index.end() ? empty_object() : *it->second;
}

std::optional<ItemCategory> ContentTables::item_category(std::string_view id) const {
    auto it = category_index.find(std::string(id));
    if (it == category_index.end()) return std::nullopt;
    return it->second;
}

const Json* ContentTables::item_effect(std::string_view id) const {
    return find_member(ITEM_EFFECTS, id);
}

const Json* ContentTables::enemy_def(std::string_view id) const {
    auto it = enemy_index.find(std::string(id));
    return it == enemy_index.end() ? nullptr : it->second;
}

std::shared_ptr<const ContentTables> form_tables(Json content) {
    auto tables = std::make_shared<ContentTables>();
    ContentTables& t = *tables;
    t.CONTENT = std::move(content);
    const Json& c = t.CONTENT;

    t.SETTINGS = c.at("settings");

    t.STARTING_BAG_CONTENTS = Json::object();
    if (const Json* start = find_member(t.SETTINGS, "starting_inventory")) {
        for (const auto& [id, quantity] : start->items())
            if (is_integer(quantity) &&
                (quantity.is_number_unsigned() ? quantity.get<std::uint64_t>() > 0
                                               : quantity.get<std::int64_t>() > 0))
                t.STARTING_BAG_CONTENTS[id] = quantity;
    }

    t.ITEM_DEFS = Json::object();
    for (const auto& entry : kItemMergeOrder)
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

    // Indexes point into the tables above, which never change from here on.
    t.item_index.reserve(t.ITEM_DEFS.size());
    for (const auto& [id, def] : t.ITEM_DEFS.items())
        t.item_index.emplace(id, &def);
    for (const auto& entry : kItemMergeOrder)
        for (const auto& [id, def] : c.at(entry.section).items())
            t.category_index.emplace(id, entry.category);
    t.enemy_index.reserve(t.ENEMY_DEFS.size());
    for (const auto& [id, def] : t.ENEMY_DEFS.items())
        t.enemy_index.emplace(id, &def);
    return tables;
}

std::shared_ptr<const ContentTables> start_up(const std::filesystem::path& content_dir) {
    Json content = load_content(content_dir);
    validate_content(content);
    return form_tables(std::move(content));
}

}  // namespace korven::content
