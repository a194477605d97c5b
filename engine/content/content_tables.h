#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/json.h"

namespace korven::content {

// The five sections an item can come from; the section decides worn slots, what counts as a
// weapon for an offering, and whether the item's effect is usable.
enum class ItemCategory { Items, Weapons, Helms, Armors, Accessories };

std::string_view category_section(ItemCategory category);

// The read-only tables every other subsystem reads content through. Built once at start-up
// from content that passed validation, and never changed afterwards.
struct ContentTables {
    Json CONTENT;                // section -> top-level object, in file-table order
    Json SETTINGS;               // the settings object, unchanged
    Json STARTING_BAG_CONTENTS;  // item id -> positive quantity, in file order
    Json ITEM_DEFS;              // items, weapons, helms, armors, accessories, merged in that order
    Json ITEM_EFFECTS;           // item id -> effect, from the items section only
    Json ENEMY_DEFS;
    Json VENDOR_DEFS;
    Json VENDOR_WARES;  // the wares of the TRAVEL VENDOR
    Json ROOM_DEFS;
    Json CONTAINER_DEFS;

    // Definition of an item id; an empty object for an id that no file defines.
    const Json& item_def(std::string_view id) const;
    std::optional<ItemCategory> item_category(std::string_view id) const;
    // The effect of a usable item, or nullptr.
    const Json* item_effect(std::string_view id) const;
    // Definition of an enemy id, or nullptr when the enemies file has none.
    const Json* enemy_def(std::string_view id) const;

    // Hash indexes over the ordered tables, so lookups on the command path stay constant-time.
    std::unordered_map<std::string, const Json*> item_index;
    std::unordered_map<std::string, ItemCategory> category_index;
    std::unordered_map<std::string, const Json*> enemy_index;
};

// Forms the lookup tables from loaded and validated content. Fails with ContentLoadError when
// the vendors file has no TRAVEL VENDOR.
std::shared_ptr<const ContentTables> form_tables(Json content);

// The whole content start-up: load every file, validate, form the tables. Content faults
// propagate as ContentLoadError or ContentValidationError.
std::shared_ptr<const ContentTables> start_up(const std::filesystem::path& content_dir);

}  // namespace korven::content
