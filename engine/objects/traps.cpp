/*
 * Springs container traps and handles the disarm pin. spring_trap reads the trap's "type" and
 * "damage" fields, marks it triggered so it fires once, and applies a matching player status.
 * use_disarm_pin spends a pin on a closed, armed chest and, on a successful roll, marks it
 * triggered so spring_trap later returns nothing. The trap_triggered flag is their only shared
 * record that a trap is spent.
 */
#include "engine/objects/traps.h"

#include "engine/combat/player_status.h"
#include "engine/content/json_fields.h"
#include "engine/objects/container_lookup.h"
#include "engine/objects/containers.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"

namespace korven::objects {
namespace {

using namespace world;

constexpr std::string_view kDisarmPin = "DISARM PIN";
constexpr int kDisarmChance = 60;

// A trap exists only as a non-empty JSON object, so an absent or empty trap field means no trap.
bool has_trap(const Container& container) {
    return container.trap.is_object() && !container.trap.empty();
}

}  // namespace

std::vector<std::string> spring_trap(Game& game, Container& container) {
    if (!has_trap(container) || container.trap_triggered) return {};
    container.trap_triggered = true;
    const std::optional<std::string> type = content::optional_text(container.trap, "type");
    const int damage = content::int_member(container.trap, "damage", 1);
    std::vector<std::string> lines;
    // Only POISON and BLEED produce lines. Any other type is still marked triggered but answers
    // nothing.
    if (type == "POISON")
        lines.push_back("A HIDDEN NEEDLE SPRINGS FROM THE CHEST.");
    else if (type == "BLEED")
        lines.push_back("A HIDDEN BLADE SLASHES FROM THE CHEST.");
    else
        return lines;
    // These statuses last until cured, so the trap's duration is never read.
    if (std::optional<std::string> line = combat::apply_player_status(game, *type, 1, damage))
        lines.push_back(std::move(*line));
    return lines;
}

CommandResult use_disarm_pin(Game& game, std::string_view phrase) {
    if (!bag_open(game)) return refusal("OPEN YOUR BAG FIRST.");
    if (carried_item_count(game, kDisarmPin) <= 0) return refusal("YOU DO NOT HAVE DISARM PIN.");
    ContainerLookup lookup = look_up_container(game, phrase, "NO SUCH CONTAINER.");
    if (lookup.container == nullptr) return lookup.refusal;
    Container& chest = *lookup.container;
    const std::string& name = chest.name;
    if (chest.kind != "CHEST" || !has_trap(chest))
        return refusal("THE " + name + " HAS NO TRAP TO DISARM.");
    if (chest.trap_triggered) return refusal("THE " + name + "'S TRAP IS ALREADY NEUTRALIZED.");
    if (chest.is_open) return refusal("THE " + name + " IS ALREADY OPEN.");

    // The pin is removed before the roll, so a failed attempt costs a pin and leaves the trap
    // armed for another try.
    remove_carried_item(game, kDisarmPin);
    if (chance(game, kDisarmChance)) {
        chest.trap_triggered = true;
        return answer({"YOU USE A DISARM PIN.", "YOU DISARM THE " + name + "'S TRAP."});
    }
    return answer({"YOU USE A DISARM PIN.", "YOU FAIL TO DISARM THE " + name + "'S TRAP."});
}

}  // namespace korven::objects
