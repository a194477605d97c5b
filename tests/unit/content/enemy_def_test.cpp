// Typed enemy definitions: every key of the enemies file read once, with its absent value.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/content/enemy_def.h"
#include "unit/content/content_fixture.h"

namespace korven::content {
namespace {

using Lines = std::vector<std::string>;

// One table row: the label that SCOPED_TRACE prints on failure, the enemy definition as JSON text
// that the loop below parses, and the checks run on the typed result.
struct Case {
    std::string what;
    const char* definition;
    std::function<void(const EnemyDef&)> check;
};

TEST(EnemyDef, AbsentAndPresentKeys) {
    const std::vector<Case> cases = {
        {"every key absent takes its absent value", "{}",
         [](const EnemyDef& d) {
             // Reading "{}" leaves hp and both damage bounds at 1, not 0.
             EXPECT_EQ(d.hp, 1);
             EXPECT_EQ(d.damage_min, 1);
             EXPECT_EQ(d.damage_max, 1);
             // These five fields all read as 0 when absent, so they are checked together through
             // their sum.
             EXPECT_EQ(d.initiative + d.evasion + d.defense + d.crit + d.drain_bleeding, 0);
             EXPECT_EQ(d.family, "");
             EXPECT_EQ(d.pattern, "STANDARD");
             EXPECT_EQ(d.action_pattern(), "STANDARD");
             // Range defaults to CLOSE, and the starting range is taken from it.
             EXPECT_EQ(d.preferred_range, "CLOSE");
             EXPECT_EQ(d.starting_range, "CLOSE");
             // Each attack and rule object reads as no value when its key is missing.
             // guard_reduction is 0 here, while an empty guard object gives 3.
             EXPECT_FALSE(d.special || d.heavy || d.fire || d.guard_reduction || d.parry ||
                          d.disarm || d.resistance);
             // With no elements object, element_modifier answers 0 for any name.
             EXPECT_EQ(d.element_modifier("FIRE"), 0);
             EXPECT_TRUE(d.recovery_items.empty());
             EXPECT_TRUE(d.whetstones.empty());
             EXPECT_TRUE(d.carried_items.empty());
             EXPECT_TRUE(d.defeat_text.empty());
             EXPECT_TRUE(d.encounter_phases.empty());
             EXPECT_FALSE(d.tracks_player);
             // An absent display name is no value rather than an empty string.
             EXPECT_FALSE(d.display_name.has_value());
             EXPECT_EQ(d.reflexive_pronoun, "ITSELF");
         }},
        {"plain numbers and texts", R"({"hp": 8, "damage_min": 2, "damage_max": 5,
             "initiative": -2, "evasion": 30, "defense": 2, "crit": 15, "drain_bleeding": 3,
             "family": "mummy", "pattern": "ERRATIC", "engine_fallback": "STANDARD",
             "tracks_player": true, "display_name": "holy diver",
             "reflexive_pronoun": "himself"})",
         [](const EnemyDef& d) {
             // Integers are taken as written, including the negative initiative.
             EXPECT_EQ(d.hp, 8);
             EXPECT_EQ(d.damage_min, 2);
             EXPECT_EQ(d.damage_max, 5);
             EXPECT_EQ(d.initiative, -2);
             EXPECT_EQ(d.evasion, 30);
             EXPECT_EQ(d.defense, 2);
             EXPECT_EQ(d.crit, 15);
             EXPECT_EQ(d.drain_bleeding, 3);
             // Texts are read in upper case: "mummy" becomes "MUMMY".
             EXPECT_EQ(d.family, "MUMMY");
             EXPECT_EQ(d.pattern, "ERRATIC");  // ERRATIC evasion reads it unreplaced
             // With engine_fallback "STANDARD" written, action_pattern() gives that value while
             // pattern keeps "ERRATIC".
             EXPECT_EQ(d.action_pattern(), "STANDARD");
             EXPECT_TRUE(d.tracks_player);
             // The display name is upper-cased as well: "holy diver" becomes "HOLY DIVER".
             EXPECT_EQ(d.display_name, "HOLY DIVER");
             EXPECT_EQ(d.reflexive_pronoun, "HIMSELF");
         }},
        {"numbers that are not integers read as absent", R"({"hp": "8", "evasion": 2.5,
             "crit": true})",
         [](const EnemyDef& d) {
             // The string "8", the float 2.5 and the boolean true are not integers. Each falls
             // back to its absent value: hp 1, evasion 0, crit 0.
             EXPECT_EQ(d.hp, 1);
             EXPECT_EQ(d.evasion, 0);
             EXPECT_EQ(d.crit, 0);
         }},
        {"an empty display name or pronoun says nothing", R"({"display_name": "",
             "reflexive_pronoun": ""})",
         [](const EnemyDef& d) {
             // An empty display name or pronoun reads the same as an absent one.
             EXPECT_FALSE(d.display_name.has_value());
             EXPECT_EQ(d.reflexive_pronoun, "ITSELF");
         }},
        {"a range list starts at its first band", R"({"preferred_range": "MID / CLOSE"})",
         [](const EnemyDef& d) {
             // preferred_range keeps the whole text. starting_range takes its first band, so "MID
             // / CLOSE" starts at MID.
             EXPECT_EQ(d.preferred_range, "MID / CLOSE");
             EXPECT_EQ(d.starting_range, "MID");
         }},
        {"a range naming no band starts at MID", R"({"preferred_range": "VARIABLE"})",
         [](const EnemyDef& d) { EXPECT_EQ(d.starting_range, "MID"); }},
        {"special defaults; an empty type is kept for the rule to ignore",
         R"({"special": {"type": "bind"}})",
         [](const EnemyDef& d) {
             // A special with only a type fills the rest: type "bind" becomes BIND, chance 0,
             // duration 1, damage 0.
             ASSERT_TRUE(d.special.has_value());
             EXPECT_EQ(d.special->type, "BIND");
             EXPECT_EQ(d.special->chance, 0);
             EXPECT_EQ(d.special->duration, 1);
             EXPECT_EQ(d.special->damage, 0);
         }},
        {"telegraphed attacks take the enemy's range when theirs is absent, 1 when not integers",
         R"({"damage_min": 2, "damage_max": 6, "heavy": {"damage_max": 9},
             "fire": {"damage_min": "x", "chance": 40, "telegraph": "IT BURNS.",
                      "resolve": "FLAMES."}})",
         [](const EnemyDef& d) {
             // heavy gives only damage_max 9, so its damage_min comes from the enemy's 2. fire
             // writes damage_min as "x", which reads as 1, not the enemy's 2. fire has no
             // damage_max, so it takes the enemy's 6.
             ASSERT_TRUE(d.heavy && d.fire);
             EXPECT_EQ(d.heavy->damage_min, 2);
             EXPECT_EQ(d.heavy->damage_max, 9);
             EXPECT_FALSE(d.heavy->telegraph.has_value());
             EXPECT_FALSE(d.heavy->resolve.has_value());
             // empty is false because the heavy object holds a key.
             EXPECT_FALSE(d.heavy->empty);
             EXPECT_EQ(d.heavy->chance, 0);
             EXPECT_EQ(d.fire->damage_min, 1);
             EXPECT_EQ(d.fire->damage_max, 6);
             EXPECT_EQ(d.fire->chance, 40);
             EXPECT_EQ(d.fire->telegraph, "IT BURNS.");
             EXPECT_EQ(d.fire->resolve, "FLAMES.");
             // raw points at the attack's own JSON object, so keys that are not typed can still be
             // read from it.
             EXPECT_EQ((*d.fire->raw)["chance"], 40);
         }},
        {"an empty heavy object is present but empty", R"({"heavy": {}})",
         [](const EnemyDef& d) {
             ASSERT_TRUE(d.heavy.has_value());
             // An empty object still makes the attack present, flagged as empty.
             EXPECT_TRUE(d.heavy->empty);
         }},
        {"guard, parry and disarm defaults", R"({"guard": {}, "parry": {}, "disarm": {}})",
         [](const EnemyDef& d) {
             // An empty guard object gives a reduction of 3. With no guard key at all, the
             // reduction is 0.
             EXPECT_EQ(d.guard_reduction, 3);
             ASSERT_TRUE(d.parry && d.disarm);
             EXPECT_EQ(d.parry->chance, 0);
             EXPECT_FALSE(d.parry->text.has_value());
             EXPECT_EQ(d.disarm->chance, 0);
             // A disarm without actions defaults to the single action ATTACK.
             EXPECT_EQ(d.disarm->actions, (Lines{"ATTACK"}));
         }},
        {"guard, parry and disarm as written", R"({"guard": {"reduction": 5},
             "parry": {"chance": 25, "text": "CLANG."},
             "disarm": {"chance": 10, "actions": ["attack", "HEAVY"]}})",
         [](const EnemyDef& d) {
             EXPECT_EQ(d.guard_reduction, 5);
             EXPECT_EQ(d.parry->chance, 25);
             EXPECT_EQ(d.parry->text, "CLANG.");
             EXPECT_EQ(d.disarm->chance, 10);
             // Actions are upper-cased: "attack" becomes ATTACK.
             EXPECT_EQ(d.disarm->actions, (Lines{"ATTACK", "HEAVY"}));
         }},
        {"damage_reduction wins over the older reduction", R"({"resistance": {"type": "melee",
             "reduction": 2, "damage_reduction": 4, "crit": 5, "stun": 30}})",
         [](const EnemyDef& d) {
             ASSERT_TRUE(d.resistance.has_value());
             EXPECT_EQ(d.resistance->type, "MELEE");
             // Both keys are present, and damage_reduction 4 is used over reduction 2.
             EXPECT_EQ(d.resistance->damage_reduction, 4);
             // value() looks up other numeric keys of the resistance object by name, and answers 0
             // for a missing one such as stagger.
             EXPECT_EQ(d.resistance->value("crit"), 5);
             EXPECT_EQ(d.resistance->value("stun"), 30);
             EXPECT_EQ(d.resistance->value("stagger"), 0);
             EXPECT_FALSE(d.resistance->empty);
         }},
        {"the older reduction alone counts", R"({"resistance": {"reduction": 2}})",
         [](const EnemyDef& d) {
             // With only reduction, it becomes the damage reduction, and the absent type reads as
             // "".
             EXPECT_EQ(d.resistance->damage_reduction, 2);
             EXPECT_EQ(d.resistance->type, "");
         }},
        {"element modifiers, missing ones 0", R"({"elements": {"fire": 3, "WATER": -2}})",
         [](const EnemyDef& d) {
             // Element keys are found regardless of how they were written: "fire" answers to
             // "FIRE".
             EXPECT_EQ(d.element_modifier("FIRE"), 3);
             EXPECT_EQ(d.element_modifier("WATER"), -2);
             EXPECT_EQ(d.element_modifier("EARTH"), 0);
             EXPECT_EQ(d.element_modifier("CONFUSE"), 0);
         }},
        {"stocks and loot with their absent values; entries that are not objects are left out",
         R"j({"recovery_items": [{"item": "HERB", "hp": 5}, "POTION", {}],
             "whetstones": [{"item": "WHETSTONE (FIRE)", "element": "fire"}],
             "carried_items": [{"item": "KEY"}, {"item": "COIN", "quantity": 0,
                               "drop_chance": 30}]})j",
         [](const EnemyDef& d) {
             // The string "POTION" is dropped and the empty object is kept, leaving 2 entries.
             ASSERT_EQ(d.recovery_items.size(), 2u);
             EXPECT_EQ(d.recovery_items[0].item, "HERB");
             // The HERB entry writes no quantity or threshold, so they read as 0 and 50.
             EXPECT_EQ(d.recovery_items[0].quantity, 0);
             EXPECT_EQ(d.recovery_items[0].hp, 5);
             EXPECT_EQ(d.recovery_items[0].threshold_percent, 50);
             // The kept empty object has no item name.
             EXPECT_FALSE(d.recovery_items[1].item.has_value());
             // recovery_stock() gives the kept entries as written, without the filled-in absent
             // values.
             EXPECT_EQ(d.recovery_stock(), Json::parse(R"([{"item": "HERB", "hp": 5}, {}])"));
             ASSERT_EQ(d.whetstones.size(), 1u);
             // The whetstone element is upper-cased, and hits defaults to 5.
             EXPECT_EQ(d.whetstones[0].element, "FIRE");
             EXPECT_EQ(d.whetstones[0].quantity, 0);
             EXPECT_EQ(d.whetstones[0].hits, 5);
             EXPECT_FALSE(d.whetstones[0].text.has_value());
             ASSERT_EQ(d.carried_items.size(), 2u);
             // A carried item without quantity or drop_chance drops 1 unit with chance 100.
             EXPECT_EQ(d.carried_items[0].quantity, 1);
             EXPECT_EQ(d.carried_items[0].drop_chance, 100);
             EXPECT_EQ(d.carried_items[1].item, "COIN");
             EXPECT_EQ(d.carried_items[1].quantity, 1);  // at least one unit drops
             // A written drop chance is kept even when the quantity is raised.
             EXPECT_EQ(d.carried_items[1].drop_chance, 30);
         }},
        {"a defeat text is one line, a list one line per entry", R"({"defeat_text": "GONE."})",
         [](const EnemyDef& d) { EXPECT_EQ(d.defeat_text, (Lines{"GONE."})); }},
        {"a defeat text list", R"({"defeat_text": ["ONE.", "TWO.", "THREE."]})",
         [](const EnemyDef& d) {
             // A list gives one defeat line per entry, in order.
             EXPECT_EQ(d.defeat_text, (Lines{"ONE.", "TWO.", "THREE."}));
         }},
        {"a battle sequence outranks the intro; modes read in one way",
         R"({"battle_intro": ["NEVER."], "battle_sequence": [
             {"lines": ["NO MODE."]}, {"mode": "TYPEWRITER", "lines": ["OLD."]},
             {"mode": "Dialogue", "lines": ["PACED."]}, {"mode": "shout", "lines": ["LOUD."]},
             {"mode": "dialogue", "lines": []}, "NOT A PHASE"]})",
         [](const EnemyDef& d) {
             // Six sequence entries give 4 phases. The string entry and the phase with no lines
             // are dropped, and battle_intro is not used.
             ASSERT_EQ(d.encounter_phases.size(), 4u);
             // A phase without a mode is Instant.
             EXPECT_EQ(d.encounter_phases[0].mode, BlockMode::Instant);
             // A TYPEWRITER phase reads as Dialogue, as does "Dialogue" in mixed case.
             EXPECT_EQ(d.encounter_phases[1].mode, BlockMode::Dialogue);
             EXPECT_EQ(d.encounter_phases[2].mode, BlockMode::Dialogue);
             // The unknown mode "shout" falls back to Instant, and its lines are kept.
             EXPECT_EQ(d.encounter_phases[3].mode, BlockMode::Instant);
             EXPECT_EQ(d.encounter_phases[3].lines, (Lines{"LOUD."}));
         }},
        {"a sequence without a shown phase still silences the intro",
         R"({"battle_intro": ["NEVER."], "battle_sequence": ["NOT A PHASE"]})",
         [](const EnemyDef& d) { EXPECT_TRUE(d.encounter_phases.empty()); }},
        {"the intro alone is one paced phase",
         R"({"battle_intro": ["A.", "B."], "battle_sequence": []})",
         [](const EnemyDef& d) {
             // An empty battle_sequence counts as none, so the intro becomes one Dialogue phase. A
             // sequence with only non-object entries still suppresses it.
             ASSERT_EQ(d.encounter_phases.size(), 1u);
             EXPECT_EQ(d.encounter_phases[0].mode, BlockMode::Dialogue);
             EXPECT_EQ(d.encounter_phases[0].lines, (Lines{"A.", "B."}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parsed JSON stays alive for the whole iteration because def.raw points into it. def
        // must not be used after this local is gone.
        const Json definition = Json::parse(c.definition);
        const EnemyDef def = read_enemy_def("GHOUL", definition);
        // Every definition read this way is marked defined. Only the table fallback is not.
        EXPECT_TRUE(def.defined);
        EXPECT_EQ(def.id, "GHOUL");
        // raw must be the address of the Json passed in, so the test compares pointers.
        EXPECT_EQ(def.raw, &definition);
        c.check(def);
    }
}

// Builds tables from the shared minimal content fixture and looks enemies up by id.
TEST(EnemyDef, TablesHoldOneDefinitionPerIdAndTheFallback) {
    auto t = test::tables_from(test::minimal_content());
    ASSERT_NE(t->enemy("RAT"), nullptr);
    EXPECT_EQ(t->enemy("RAT")->hp, 3);
    EXPECT_EQ(t->enemy("RAT")->damage_max, 2);
    // The typed RAT points at the same stored JSON that enemy_def returns.
    EXPECT_EQ(t->enemy("RAT")->raw, t->enemy_def("RAT"));
    EXPECT_EQ(t->enemy("MIMIC (FAKE CHEST)"), nullptr);

    // An unknown id gives a reference to a fallback definition: not defined, hp and damage 1,
    // STANDARD pattern.
    const EnemyDef& fallback = t->enemy_or_fallback("MIMIC (FAKE CHEST)");
    EXPECT_FALSE(fallback.defined);
    EXPECT_EQ(fallback.hp, 1);
    EXPECT_EQ(fallback.damage_min, 1);
    EXPECT_EQ(fallback.damage_max, 1);
    EXPECT_EQ(fallback.pattern, "STANDARD");
    // The fallback's raw JSON holds just those three numbers.
    EXPECT_EQ(*fallback.raw, Json::parse(R"({"hp": 1, "damage_min": 1, "damage_max": 1})"));
}

// Mode names are matched without regard to case. "paced" is not a mode name, so it gives nullopt.
TEST(BlockMode, NamedWithoutRegardToCase) {
    EXPECT_EQ(block_mode_named("INSTANT"), BlockMode::Instant);
    EXPECT_EQ(block_mode_named("dialogue"), BlockMode::Dialogue);
    EXPECT_EQ(block_mode_named("TypeWriter"), BlockMode::Typewriter);
    EXPECT_EQ(block_mode_named("paced"), std::nullopt);
    // Only the paced modes report true: Typewriter does, Instant does not.
    EXPECT_FALSE(is_paced(BlockMode::Instant));
    EXPECT_TRUE(is_paced(BlockMode::Typewriter));
    // block_mode_name writes the name in lower case.
    EXPECT_EQ(block_mode_name(BlockMode::Dialogue), "dialogue");
}

}  // namespace
}  // namespace korven::content
