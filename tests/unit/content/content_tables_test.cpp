// The lookup tables formed after validation, and the start-up sequence that forms them.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/content/content_validation.h"
#include "engine/content/errors.h"
#include "unit/content/content_fixture.h"

namespace korven::content {
namespace {

using test::minimal_content;
using test::minimal_content_with;
using test::tables_from;

// Same helper as in the loader tests: keys in the order items() yields them, so order is checked
// too.
std::vector<std::string> keys_of(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// The minimal world with the TRAVEL VENDOR renamed, which every rule still accepts.
Json without_travel_vendor() {
    // The vendor's body is kept and only its id changes. The start room's vendor list is updated
    // to the new id so the room still names a known vendor.
    return minimal_content_with([](Json& c) {
        Json vendor = c["vendors"]["TRAVEL VENDOR"];
        c["vendors"] = {{"PEDLAR", vendor}};
        test::room(c, "surface", "surface")["vendors"] = {"PEDLAR"};
    });
}

// Each table is compared with the raw section it comes from, so forming the tables must not add
// defaults or reorder keys.
TEST(ContentTables, SectionsAreTakenUnchanged) {
    const Json content = minimal_content();
    auto t = tables_from(content);
    EXPECT_EQ(t->CONTENT, content);
    EXPECT_EQ(t->SETTINGS, content["settings"]);
    EXPECT_EQ(t->ENEMY_DEFS, content["enemies"]);
    EXPECT_EQ(t->VENDOR_DEFS, content["vendors"]);
    EXPECT_EQ(t->ROOM_DEFS, content["rooms"]);
    EXPECT_EQ(t->CONTAINER_DEFS, content["containers"]);
    // VENDOR_WARES is the inventory of the vendor with the id TRAVEL VENDOR, not of the first
    // vendor listed.
    EXPECT_EQ(t->VENDOR_WARES, content["vendors"]["TRAVEL VENDOR"]["inventory"]);
}

TEST(ContentTables, StartingBagContents) {
    // This value is above the largest signed 64-bit integer, so it checks that a positive count
    // held as unsigned is not read as negative.
    constexpr std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::string what;
        Json starting_inventory;  // null: no starting_inventory key at all
        Json expected;
    };
    // In the second case, IRON KEY with quantity 0 sits between two kept entries. Dropping it
    // leaves OIL then HERB, which is the file order.
    const std::vector<Case> cases = {
        {"a quantity of 0 is dropped", {{"HERB", 0}, {"OIL", 2}}, {{"OIL", 2}}},
        {"file order is kept",
         {{"OIL", 2}, {"IRON KEY", 0}, {"HERB", 1}},
         {{"OIL", 2}, {"HERB", 1}}},
        {"absent", nullptr, Json::object()},
        {"a quantity beyond the signed range is still positive",
         {{"HERB", huge}},
         {{"HERB", huge}}},
        {"a 0 held as unsigned, as readers hand over non-negative numbers, is dropped too",
         Json::parse(R"({"HERB": 0, "OIL": 2})"),
         {{"OIL", 2}}},
    };
    for (const auto& c : cases) {
        Json content = minimal_content_with([&](Json& m) {
            // A null starting_inventory in the case table means the key is erased, not set to
            // null.
            if (c.starting_inventory.is_null())
                m["settings"].erase("starting_inventory");
            else
                m["settings"]["starting_inventory"] = c.starting_inventory;
        });
        // The case description is streamed so a failure names the case that broke.
        EXPECT_EQ(tables_from(content)->STARTING_BAG_CONTENTS, c.expected) << c.what;
    }
}

// The merged table lists items, then weapons, helms, armors and accessories, each in file order.
TEST(ContentTables, ItemDefsMergeItemsWeaponsHelmsArmorsAccessories) {
    auto t = tables_from(minimal_content());
    EXPECT_EQ(keys_of(t->ITEM_DEFS),
              (std::vector<std::string>{"HERB", "OIL", "IRON KEY", "DAGGER", "SWORD", "BUCKLER",
                                        "LEATHER CAP", "LEATHER VEST", "PENDANT"}));
    EXPECT_EQ(t->item_def("SWORD"), t->CONTENT["weapons"]["SWORD"]);
    EXPECT_EQ(t->item_def("PENDANT"), t->CONTENT["accessories"]["PENDANT"]);
    // An unknown id yields an empty object rather than an exception or null.
    EXPECT_EQ(t->item_def("NOPE"), Json::object());
}

// Effects are added to the weapon and the helm as well, to show that only the items section feeds
// ITEM_EFFECTS.
TEST(ContentTables, ItemEffectsComeFromTheItemsSectionOnly) {
    Json content = minimal_content_with([](Json& c) {
        c["items"]["OIL"]["effect"] = Json::object();
        c["weapons"]["DAGGER"]["effect"] = {{"hp", 1}};
        c["helms"]["LEATHER CAP"]["effect"] = "WARM";
    });
    auto t = tables_from(content);
    // OIL's empty effect object is still kept as an entry, while items without an effect field
    // have none.
    EXPECT_EQ(t->ITEM_EFFECTS, (Json{{"HERB", {{"hp", 5}}}, {"OIL", Json::object()}}));
    ASSERT_NE(t->item_effect("HERB"), nullptr);
    EXPECT_EQ(*t->item_effect("HERB"), (Json{{"hp", 5}}));
    // Equipment with an effect field, and an item without one, both give a null pointer.
    EXPECT_EQ(t->item_effect("DAGGER"), nullptr);
    EXPECT_EQ(t->item_effect("LEATHER CAP"), nullptr);
    EXPECT_EQ(t->item_effect("IRON KEY"), nullptr);
}

// Lookup is exact: the lower-case "herb" finds nothing, just as an unknown id does.
TEST(ContentTables, ItemCategory) {
    auto t = tables_from(minimal_content());
    const std::vector<std::pair<std::string, std::optional<ItemCategory>>> cases = {
        {"HERB", ItemCategory::Items},
        {"DAGGER", ItemCategory::Weapons},
        {"LEATHER CAP", ItemCategory::Helms},
        {"LEATHER VEST", ItemCategory::Armors},
        {"PENDANT", ItemCategory::Accessories},
        {"NOPE", std::nullopt},
        {"herb", std::nullopt},
    };
    for (const auto& [id, category] : cases)
        EXPECT_EQ(t->item_category(id), category) << id;
    // category_section maps a category back to the name of its content section.
    EXPECT_EQ(category_section(ItemCategory::Weapons), "weapons");
    EXPECT_EQ(category_section(ItemCategory::Accessories), "accessories");
}

TEST(ContentTables, EnemyDef) {
    auto t = tables_from(minimal_content());
    ASSERT_NE(t->enemy_def("RAT"), nullptr);
    EXPECT_EQ(t->enemy_def("RAT")->at("hp"), 3);
    // Rooms accept this display label (see the validation tests), but it has no entry among the
    // enemy definitions.
    EXPECT_EQ(t->enemy_def("MIMIC (FAKE CHEST)"), nullptr);
}

// Validation does not require the TRAVEL VENDOR. Its absence is caught only while forming the
// tables, and that throws ContentLoadError.
TEST(ContentTables, MissingTravelVendorStopsStartUpAfterValidation) {
    const Json content = without_travel_vendor();
    EXPECT_NO_THROW(validate_content(content));
    try {
        form_tables(content);
        FAIL() << "formed tables without the TRAVEL VENDOR";
    } catch (const ContentLoadError& fault) {
        EXPECT_STREQ(fault.what(), "MISSING VENDOR: TRAVEL VENDOR");
    }

    test::TempContentDir dir;
    // Only the vendors and rooms files are replaced. The other eight come from the fixture
    // unchanged.
    dir.write("vendors.json", content["vendors"].dump(2));
    dir.write("rooms.json", content["rooms"].dump(2));
    // start_up goes on past validation into forming the tables, where the missing vendor stops it.
    EXPECT_THROW(start_up(dir.path()), ContentLoadError);

    // A validation fault is found first.
    dir.write("weapons.json", "{}");
    try {
        start_up(dir.path());
        FAIL() << "started up without weapons";
    } catch (const ContentValidationError& fault) {
        EXPECT_STREQ(fault.what(), "EXPECTED AT LEAST ONE WEAPON");
    }
}

TEST(ContentTables, StartUpLoadsValidatesAndForms) {
    // The folder named "minimal" holds the same world as minimal_content(), so the loaded CONTENT
    // matches it.
    auto t = start_up(test::fixture_dir("minimal"));
    EXPECT_EQ(t->CONTENT, minimal_content());
    EXPECT_EQ(t->STARTING_BAG_CONTENTS, (Json{{"HERB", 1}}));

    test::TempContentDir dir;
    // A settings file holding only a negative bag_capacity loads fine but fails validation.
    // Removing the file then makes loading fail before validation starts.
    dir.write("settings.json", R"({"bag_capacity": -1})");
    EXPECT_THROW(start_up(dir.path()), ContentValidationError);
    dir.remove("settings.json");
    EXPECT_THROW(start_up(dir.path()), ContentLoadError);
}

}  // namespace
}  // namespace korven::content
