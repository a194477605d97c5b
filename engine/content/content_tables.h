#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/enemy_def.h"
#include "engine/content/item_def.h"
#include "engine/content/json.h"
#include "engine/content/room_def.h"
#include "engine/content/text_map.h"

namespace korven::content {

// The read-only tables every other subsystem reads content through. Built once at start-up
// from content that passed validation, and never changed afterwards.
struct ContentTables {
    // Takes the loaded content; the sections below refer into it. Throws when a section is
    // missing (validated content has them all).
    explicit ContentTables(Json content);
    // The typed definitions and indexes point into the tables, so a copy would point into its
    // original: tables are shared by pointer, never copied.
    ContentTables(const ContentTables&) = delete;
    ContentTables& operator=(const ContentTables&) = delete;

    // Sections are read where they stand in CONTENT rather than copied: at start-up the
    // content is most of the memory the game touches.
    const Json CONTENT;          // section -> top-level object, in file-table order
    const Json& SETTINGS;        // the settings object, unchanged
    Json STARTING_BAG_CONTENTS;  // item id -> positive quantity, in file order
    Json ITEM_DEFS;              // items, weapons, helms, armors, accessories, merged in that order
    Json ITEM_EFFECTS;           // item id -> effect, from the items section only
    const Json& ENEMY_DEFS;
    const Json& VENDOR_DEFS;
    Json VENDOR_WARES;  // the wares of the TRAVEL VENDOR
    const Json& ROOM_DEFS;
    const Json& CONTAINER_DEFS;

    // The typed definition of an item id, or nullptr for an id that no file defines (readers
    // that want the absent values for such an id use `item_or_undefined`).
    const ItemDef* item(std::string_view id) const;
    const ItemDef& item_or_undefined(std::string_view id) const;
    // Definition of an item id as written; an empty object for an id that no file defines.
    const Json& item_def(std::string_view id) const;
    std::optional<ItemCategory> item_category(std::string_view id) const;
    // The effect of a usable item, or nullptr.
    const Json* item_effect(std::string_view id) const;
    // The typed definition of an enemy id, or nullptr when the enemies file has none; combat
    // reads `enemy_or_fallback`, which gives the fallback definition for such an id.
    const EnemyDef* enemy(std::string_view id) const;
    const EnemyDef& enemy_or_fallback(std::string_view id) const;
    // Definition of an enemy id as written, or nullptr when the enemies file has none.
    const Json* enemy_def(std::string_view id) const;

    // Hash indexes over the ordered tables, so lookups on the command path stay constant-time.
    TextMap<ItemDef> item_defs;    // every item id of the five files, read once
    TextMap<EnemyDef> enemy_defs;  // every enemy id of the enemies file, read once
    // Every room of the rooms file, floor by floor in file order, read once and shared by the
    // worlds built from these tables.
    std::vector<std::shared_ptr<const RoomDef>> room_defs;
};

// Forms the lookup tables from loaded and validated content. Fails with ContentLoadError when
// the vendors file has no TRAVEL VENDOR.
std::shared_ptr<const ContentTables> form_tables(Json content);

// The whole content start-up: load every file, validate, form the tables. Content faults
// propagate as ContentLoadError or ContentValidationError.
std::shared_ptr<const ContentTables> start_up(const std::filesystem::path& content_dir);

}  // namespace korven::content
