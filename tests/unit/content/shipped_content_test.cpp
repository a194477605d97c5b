// The world that ships with the game loads and passes every rule.

#include <gtest/gtest.h>

#include "engine/content/content_tables.h"

namespace korven::content {
namespace {

TEST(ShippedContent, LoadsAndValidates) {
    std::shared_ptr<const ContentTables> tables;
    ASSERT_NO_THROW(tables = start_up(KORVEN_SHIPPED_CONTENT_DIR));
    EXPECT_FALSE(tables->ROOM_DEFS.empty());
    EXPECT_FALSE(tables->ITEM_DEFS.empty());
    EXPECT_NE(tables->enemy_def(tables->ENEMY_DEFS.begin().key()), nullptr);
}

}  // namespace
}  // namespace korven::content
