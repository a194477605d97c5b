/*
 * Builds the text that opens a fight: each given enemy's authored encounter phases, as
 * presentation blocks or as one flat list of lines, and the single line announcing the enemies,
 * worded by who won initiative. The Game& overloads take the living enemies of the player's room.
 * The const overloads read only the fighters handed in.
 */
#include "engine/combat/encounter_text.h"

#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/world/english.h"

namespace korven::combat {

using namespace world;
namespace {

// Each phase becomes one block with its own mode and lines, in authored order.
void append_phases(const content::EnemyDef& definition, std::vector<PresentationBlock>& blocks) {
    for (const content::EncounterPhase& phase : definition.encounter_phases)
        blocks.push_back(PresentationBlock{phase.mode, phase.lines});
}

// PLAGUE BAT -> PLAGUE BATS, HARPIE -> HARPIES, FOX -> FOXES, MUMMY -> MUMMIES,
// OSSUARY BOWMAN -> OSSUARY BOWMEN. A man's compound changes its vowel, but HUMAN and SHAMAN
// only look like one.
std::string plural(const std::string& name) {
    // Sibilant endings take ES (FOX -> FOXES). They are checked first, so a name ending in S never
    // reaches the MAN or Y rules.
    for (std::string_view ending : {"S", "SH", "CH", "X", "Z"})
        if (name.ends_with(ending)) return name + "ES";
    const bool looks_like_a_man =
        name.ends_with("MAN") && !name.ends_with("HUMAN") && !name.ends_with("SHAMAN");
    // Cuts the trailing AN and adds EN: OSSUARY BOWMAN -> OSSUARY BOWM + EN -> OSSUARY BOWMEN.
    if (looks_like_a_man) return name.substr(0, name.size() - 2) + "EN";
    const bool consonant_then_y =
        name.size() >= 2 && name.back() == 'Y' &&
        std::string_view("AEIOU").find(name[name.size() - 2]) == std::string_view::npos;
    // A Y after a consonant becomes IES (MUMMY -> MUMMIES). After a vowel, as in a name ending AY,
    // the Y stays and only S is added.
    if (consonant_then_y) return name.substr(0, name.size() - 1) + "IES";
    return name + "S";
}

}  // namespace

std::vector<PresentationBlock> battle_sequence_blocks(const Game& game,
                                                      const std::vector<Combatant>& combatants) {
    std::vector<PresentationBlock> blocks;
    for (const Combatant& combatant : combatants)
        append_phases(enemy_def(game.tables(), combatant), blocks);
    return blocks;
}

std::vector<PresentationBlock> battle_sequence_blocks(Game& game) {
    return battle_sequence_blocks(game, living_enemies(game));
}

std::vector<std::string> battle_intro_lines(const Game& game,
                                            const std::vector<Combatant>& combatants) {
    std::vector<std::string> lines;
    // Lines are moved out of the temporary blocks, so the order runs enemy by enemy, then phase by
    // phase.
    for (PresentationBlock& block : battle_sequence_blocks(game, combatants))
        for (std::string& line : block.lines)
            lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> battle_intro_lines(Game& game) {
    return battle_intro_lines(game, living_enemies(game));
}

std::vector<std::string> enemy_presence_lines(const Game& game,
                                              const std::vector<Combatant>& combatants,
                                              InitiativeWinner winner) {
    if (combatants.empty()) return {};
    const bool enemies_act = winner == InitiativeWinner::Enemies;
    const content::ContentTables& tables = game.tables();
    const std::string first = enemy_display_name(tables, combatants.front());

    // A lone enemy shown as BAT has its own two fixed lines. Any other single enemy approaches, or
    // readies itself with the reflexive pronoun its definition gives.
    if (combatants.size() == 1) {
        if (first == "BAT")
            return {enemies_act ? "THE BAT SWOOPS TOWARD YOU." : "THE BAT FLUTTERS ERRATICALLY."};
        if (enemies_act) return {"THE " + first + " IS APPROACHING."};
        return {"THE " + first + " READIES " + enemy_reflexive_pronoun(tables, combatants.front()) +
                "."};
    }

    // When all enemies share one display name, they are named once in the plural. For example,
    // three shown as FOX give THE FOXES ARE APPROACHING.
    bool one_name = true;
    for (const Combatant& combatant : combatants)
        if (enemy_display_name(tables, combatant) != first) one_name = false;
    if (one_name)
        return {"THE " + plural(first) +
                (enemies_act ? " ARE APPROACHING." : " READY THEMSELVES.")};

    // Mixed groups are named by each combatant's label and joined as an English list.
    std::vector<std::string> labels;
    labels.reserve(combatants.size());
    for (const Combatant& combatant : combatants)
        labels.push_back(combatant.label());
    return {format_english_list(labels) +
            (enemies_act ? " ARE APPROACHING." : " READY THEMSELVES.")};
}

}  // namespace korven::combat
