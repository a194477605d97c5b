/*
 * Checks the lookups that combat commands make before a blow. resolve_enemy_target turns a typed
 * phrase into one living foe or an ambiguity. equipped_hand_for_tool picks the hand and held item
 * a tool word names, and attack_element chooses the blow's element. weapon_reaches and enemy_range
 * decide reach. Each test loops over its cases on one game, streaming the phrase or tool into
 * failure messages.
 */
#include <gtest/gtest.h>

#include "engine/combat/reach.h"
#include "engine/combat/targeting.h"
#include "strike_fixture.h"

namespace korven::combat {
namespace {

using world::Game;
using world::Hand;

struct TargetCase {
    const char* phrase;
    const char* label;  // nullptr: no target
    bool ambiguous;
};

// Living: DUMMY 1, BLOOD BAT, DUMMY 2 (a dead DUMMY 3 never counts).
TEST(Targeting, PhrasesPickTheLivingEnemy) {
    Game game = testing::arena_game();
    std::vector<world::Combatant> foes =
        testing::fight(game, {"DUMMY", "BLOOD BAT", "DUMMY", "DUMMY"});
    // The fourth foe dies, so "DUMMY 3" and the index 4 find nothing.
    foes[3].set_hp(0);
    // Numbers count living foes in order, so "0003" is the third living foe, DUMMY 2. Zero and the
    // twenty-digit number find none. A bare "DUMMY" matches two foes and is ambiguous. Case is
    // ignored, and "BAT" or "BLO" match part of BLOOD BAT.
    for (const TargetCase& c : std::vector<TargetCase>{
             {"", nullptr, true},
             {"2", "BLOOD BAT", false},
             {"0003", "DUMMY 2", false},
             {"4", nullptr, false},
             {"0", nullptr, false},
             {"99999999999999999999", nullptr, false},
             {"DUMMY 2", "DUMMY 2", false},
             {"2 DUM", "DUMMY 2", false},
             {"DUMMY 3", nullptr, false},
             {"DUMMY", nullptr, true},
             {"dummy 1", "DUMMY 1", false},
             {"BAT", "BLOOD BAT", false},
             {"BLO", "BLOOD BAT", false},
             {"GHOUL", nullptr, false},
         }) {
        const EnemyTarget target = resolve_enemy_target(game, c.phrase);
        EXPECT_EQ(target.ambiguous, c.ambiguous) << c.phrase;
        // "none" stands in for an absent enemy, so both sides compare as strings.
        EXPECT_EQ(target.enemy ? target.enemy->label() : "none", c.label ? c.label : "none")
            << c.phrase;
    }
}

TEST(Targeting, NoPhraseNamesTheOnlyEnemy) {
    Game game = testing::arena_game();
    testing::fight(game, {"DUMMY"});
    ASSERT_TRUE(resolve_enemy_target(game, "").enemy.has_value());
}

struct HandCase {
    const char* left;
    const char* right;
    const char* tool;
    std::optional<Hand> explicit_hand;
    std::optional<Hand> hand;
    const char* item;
};

TEST(Targeting, HandAndWeaponForTheTool) {
    Game game = testing::arena_game();
    // Both hands empty gives the left fist with no item. MAUL and DAGGER with no tool give the
    // left hand, MAUL. "FISTS" with only the left hand armed gives the empty right hand. "UNARMED"
    // with both hands full, an ambiguous "A" and an unheld "SPEAR" each give no hand.
    for (const HandCase& c : std::vector<HandCase>{
             {nullptr, nullptr, "", std::nullopt, Hand::Left, nullptr},
             {nullptr, "DAGGER", "", std::nullopt, Hand::Right, "DAGGER"},
             {"MAUL", "DAGGER", "", std::nullopt, Hand::Left, "MAUL"},
             {"MAUL", "DAGGER", "", Hand::Right, Hand::Right, "DAGGER"},
             {"MAUL", nullptr, "", Hand::Right, Hand::Right, nullptr},
             {"MAUL", nullptr, "FISTS", std::nullopt, Hand::Right, nullptr},
             {"MAUL", "DAGGER", "UNARMED", std::nullopt, std::nullopt, nullptr},
             {"MAUL", "DAGGER", "DAG", std::nullopt, Hand::Right, "DAGGER"},
             {"UNHOLY BLADE", "UNHOLY BLADE", "BLADE", std::nullopt, Hand::Left, "UNHOLY BLADE"},
             {"DAGGER", "DAGGER", "DAGGER", std::nullopt, Hand::Left, "DAGGER"},
             {"DAGGER", "MAUL", "A", std::nullopt, std::nullopt, nullptr},
             {"MAUL", nullptr, "SPEAR", std::nullopt, std::nullopt, nullptr},
         }) {
        game.player.eq_l = c.left ? std::optional<std::string>(c.left) : std::nullopt;
        game.player.eq_r = c.right ? std::optional<std::string>(c.right) : std::nullopt;
        // An explicit hand overrides the tool's choice, even when that hand is empty.
        const StrikingHand got = equipped_hand_for_tool(game, c.tool, c.explicit_hand);
        EXPECT_EQ(got.hand, c.hand) << c.tool;
        EXPECT_EQ(got.item, c.item ? std::optional<std::string>(c.item) : std::nullopt) << c.tool;
    }
}

TEST(Targeting, AttackElementPrefersWeaponThenEnchantmentThenSocket) {
    Game game = testing::arena_game();
    world::Player& p = game.player;
    // The right hand gets an earth socket with two hits, used by the first three checks.
    p.hand_elements["RIGHT"] = "earth";
    p.hand_element_hits["RIGHT"] = 2;
    // The whetstone's own FIRE outranks the right-hand socket.
    EXPECT_EQ(attack_element(game, "WHETSTONE (FIRE)", Hand::Right), "FIRE");
    // A dagger has no element of its own, so the socket supplies it, in upper case.
    EXPECT_EQ(attack_element(game, "DAGGER", Hand::Right), "EARTH");
    // The left hand has no socket, so there is no element.
    EXPECT_EQ(attack_element(game, "DAGGER", Hand::Left), std::nullopt);
    p.enchanted_weapon = "DAGGER";
    p.enchanted_element = "";
    p.enchanted_hits_left = 1;
    // An active enchantment on the DAGGER outranks the socket, and with no element set it yields
    // none.
    EXPECT_EQ(attack_element(game, "DAGGER", Hand::Right), std::nullopt);
    p.hand_elements["LEFT"] = "CONFUSE";
    p.hand_element_hits["LEFT"] = 1;
    // A CONFUSE socket on the fist gives no element.
    EXPECT_EQ(attack_element(game, std::nullopt, Hand::Left), std::nullopt);
}

TEST(Reach, FlailsReachMidAndNothingStrikesFar) {
    Game game = testing::arena_game();
    // A flail reaches MID but not FAR. A dagger or an empty hand reaches only CLOSE.
    EXPECT_TRUE(weapon_reaches(game, std::string("RUSTED FLAIL"), "MID"));
    EXPECT_FALSE(weapon_reaches(game, std::string("RUSTED FLAIL"), "FAR"));
    EXPECT_FALSE(weapon_reaches(game, std::string("DAGGER"), "MID"));
    EXPECT_FALSE(weapon_reaches(game, std::nullopt, "MID"));
    world::Combatant dummy = testing::fight(game, {"DUMMY"}).front();
    dummy.set_range("mid");
    // Stored ranges are read back in upper case.
    EXPECT_EQ(enemy_range(dummy), "MID");
    dummy.set_range("NEAR");
    // An unknown range such as NEAR reads as CLOSE.
    EXPECT_EQ(enemy_range(dummy), "CLOSE");
}

}  // namespace
}  // namespace korven::combat
