/*
 * Handles BURN by looking the target up among the room's barriers only, reading the tool that
 * barrier names, and checking the WITH phrase against it. When that tool is the torch, the torch
 * must also be held and lit. Each failed check returns a refuse line and changes nothing. Success
 * marks the barrier BROKEN with its state known and answers with the barrier's own burn text or a
 * default line.
 */
#include "engine/objects/burning.h"

#include <string>
#include <utility>

#include "engine/text/case.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/barrier_view.h"
#include "engine/world/name_resolution.h"
#include "engine/world/torch_light.h"

namespace korven::objects {
namespace {

using world::answer;
using world::refuse;
using world::Time;

bool holds_torch(const world::Player& player) {
    return player.eq_l == world::kTorch || player.eq_r == world::kTorch;
}

}  // namespace

CommandResult burn_target(Game& game, std::string_view target, std::string_view tool) {
    if (text::normalize_phrase(target).empty()) return refuse("BURN WHAT?");

    // Only barriers burn: containers are never looked up.
    const world::BarrierMatch match = world::resolve_barrier(game, target);
    if (match.ambiguous) return refuse("WHICH BARRIER?");
    if (match.barrier == nullptr) return refuse("YOU CANNOT BURN " + std::string(target) + ".");
    world::Barrier barrier(*match.barrier);
    const std::string name = barrier.name();

    // A barrier with no burn tool becomes an empty string here and is refused next. Upper-casing
    // lets the tool compare with kTorch and with the phrase.
    const std::string required = text::upper(barrier.burn_tool().value_or(""));
    if (required.empty()) return refuse("THE " + name + " WILL NOT BURN.");
    // With no WITH phrase the required tool itself is tested, so a bare BURN is checked as if the
    // barrier's own tool had been named.
    const std::string requested =
        text::normalize_phrase(tool).empty() ? required : std::string(tool);
    if (!world::phrase_matches_name(requested, required))
        return refuse("YOU CANNOT BURN THE " + name + " WITH " + requested + ".");
    if (required == world::kTorch) {
        if (!holds_torch(game.player)) return refuse("YOU MUST EQUIP THE TORCH FIRST.");
        if (!game.player.torch_lit) return refuse("THE TORCH MUST BE LIT FIRST.");
    }
    // This check comes after the tool rules, so a burned barrier met with an unlit torch still
    // reports the torch.
    if (barrier.state() == "BROKEN") return refuse("THE " + name + " HAS ALREADY BURNED AWAY.");

    barrier.set_state("BROKEN");
    barrier.set_state_known(true);
    const std::optional<std::string> text = barrier.burn_text();
    return answer({text ? text::upper(*text) : "YOU BURN AWAY THE " + name + "."});
}

}  // namespace korven::objects
