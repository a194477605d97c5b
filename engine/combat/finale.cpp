/*
 * Runs a room's scripted finale as a phase machine kept in the room's state: initial, offer,
 * phase_two, final, complete. advance_finale_after_boss moves it on when a boss dies, either
 * opening the YES/NO offer, healing the player and spawning the final boss, or declaring victory.
 * While the offer is pending, resolve_finale_choice takes the reply, may arm the player with the
 * offered item, and spawns the phase-two boss through spawn_finale_boss. That call replaces the
 * room's enemies and starts a fresh combat. Authored texts are also recorded as dialogue blocks on
 * the game.
 */
#include "engine/combat/finale.h"

#include <optional>

#include "engine/combat/turn_flow.h"
#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/hands.h"
#include "engine/world/room_state.h"
#include "engine/world/torch_light.h"

namespace korven::combat {

using namespace world;

namespace {

constexpr std::string_view kInitial = "initial";
constexpr std::string_view kOffer = "offer";
constexpr std::string_view kPhaseTwo = "phase_two";
constexpr std::string_view kFinal = "final";
constexpr std::string_view kComplete = "complete";

std::string text_of(const Json& finale, std::string_view key) {
    return content::optional_text(finale, key).value_or("");
}

// The finale's three bosses; an empty id names none.
struct FinaleBosses {
    std::string initial;
    std::string phase_two;
    std::string final_boss;
};

// initial_boss is preferred; boss is read only when initial_boss is absent.
FinaleBosses finale_bosses(const Json& finale) {
    std::optional<std::string> initial = content::optional_text(finale, "initial_boss");
    if (!initial) initial = content::optional_text(finale, "boss");
    return {initial.value_or(""), text_of(finale, "phase_two_boss"), text_of(finale, "final_boss")};
}

bool has_finale(const Room& room) {
    return room.def->finale.is_object() && !room.def->finale.empty();
}

// YES or NO from the typed command: the parser's own reading of YES, Y and NO, or a bare Y or N
// typed alone (N otherwise reads as a move north).
std::optional<std::string> finale_answer(const parser::Command& command) {
    // The parser's target is upper-cased, so yes reads as YES; any other verb falls back to the
    // raw text.
    if (command.verb == "finale_choice" && command.target) return text::upper(*command.target);
    const std::string typed = text::upper(text::trim(command.raw));
    if (typed == "Y") return "YES";
    if (typed == "N") return "NO";
    return std::nullopt;
}

// Both hands give up what they hold, to the open bag or else the floor, and grip the offered
// weapon; it is made for the player, not taken from anywhere.
std::vector<std::string> grip_offered_item(Game& game, const std::string& item) {
    std::vector<std::string> lines;
    std::vector<std::string> displaced;
    // Both hands are emptied first, then a lit torch among what they held is put out, and only
    // then is each item stowed or dropped, so the torch line comes before the stow lines.
    for (Hand hand : {Hand::Left, Hand::Right})
        if (std::optional<std::string> held = clear_hand(game, hand)) displaced.push_back(*held);
    for (const std::string& held : displaced) {
        if (held == kTorch && game.player.torch_lit) {
            game.player.torch_lit = false;
            lines.emplace_back("THE TORCH GOES OUT.");
        }
    }
    for (const std::string& held : displaced)
        lines.push_back(stow_or_drop(game, held));
    game.player.eq_l = item;
    game.player.eq_r = item;
    lines.push_back("YOU GRIP THE " + item + " WITH BOTH HANDS.");
    return lines;
}

}  // namespace

std::vector<std::string> finale_lines(const Json& finale, std::string_view key) {
    if (!finale.is_object()) return {};
    const Json* list = content::find_member(finale, key);
    if (list == nullptr || !list->is_array()) return {};
    return content::text_list(list);
}

namespace {

// One of the finale's authored texts, shown paced as the dialogue it is.
std::vector<std::string> finale_dialogue(Game& game, const Json& finale, std::string_view key) {
    std::vector<std::string> lines = finale_lines(finale, key);
    // Only non-empty texts become dialogue blocks.
    if (!lines.empty())
        game.dialogue_shown.push_back(PresentationBlock{content::BlockMode::Dialogue, lines});
    return lines;
}

}  // namespace

std::vector<std::string> spawn_finale_boss(Game& game, std::string_view enemy_id) {
    Room& room = game.world.current_room(game.player);
    // Every enemy of the room is replaced by this one id. Forgetting the combatants and ending the
    // fight lets start_combat_if_needed build them anew.
    room.enemies = {std::string(enemy_id)};
    RoomState state(room);
    state.forget_combatants();
    state.end_combat();
    return start_combat_if_needed(game);
}

std::vector<std::string> advance_finale_after_boss(Game& game, std::string_view enemy_id) {
    Room& room = game.world.current_room(game.player);
    if (!has_finale(room)) return {};
    const Json& finale = room.def->finale;
    RoomState state(room);
    const std::string phase = state.finale_phase();
    const FinaleBosses bosses = finale_bosses(finale);

    // Killing the first boss leads to the offer only when a phase-two boss is authored. The fight
    // ends, and the pending flag sends the next command to resolve_finale_choice.
    if (phase == kInitial && enemy_id == bosses.initial && !bosses.phase_two.empty()) {
        state.set_finale_phase(kOffer);
        state.set_finale_pending_choice(true);
        state.set_finale_phase_transition(true);
        room.state[std::string(room_key::combatants)] = Json::array();
        state.end_combat();
        std::vector<std::string> lines = finale_dialogue(game, finale, "interruption_text");
        lines.push_back(
            content::optional_text(finale, "offer_prompt").value_or("WILL YOU ACCEPT? (Y/N)"));
        return lines;
    }
    if (phase == kPhaseTwo && enemy_id == bosses.phase_two && !bosses.final_boss.empty()) {
        state.set_finale_phase(kFinal);
        state.set_finale_phase_transition(true);
        // hp is set straight to max_hp before the final boss spawns, so its encounter lines follow
        // the heal.
        game.player.hp = game.player.max_hp;
        std::vector<std::string> lines = finale_dialogue(game, finale, "ascension_text");
        lines.emplace_back("YOUR HP IS FULLY RESTORED.");
        world::append_lines(lines, spawn_finale_boss(game, bosses.final_boss));
        return lines;
    }
    // When a final boss is named, only that boss wins the finale, in phase initial or final. When
    // none is named, the initial boss does: a finale with only boss ends on that boss's death.
    const std::string& victor = bosses.final_boss.empty() ? bosses.initial : bosses.final_boss;
    if ((phase == kInitial || phase == kFinal) && !victor.empty() && enemy_id == victor) {
        const std::string flag =
            content::optional_text(finale, "victory_flag").value_or("game_complete");
        // A victory flag that is already set means the victory was announced, so a repeat answers
        // no lines.
        if (state.flag(flag)) return {};
        state.set_flag(flag);
        state.set_finale_phase(kComplete);
        state.set_finale_phase_transition(true);
        return finale_dialogue(game, finale, "victory_text");
    }
    return {};
}

bool finale_choice_pending(Game& game) {
    return RoomState(game.world.current_room(game.player)).finale_pending_choice();
}

CommandResult resolve_finale_choice(Game& game, const parser::Command& command) {
    Room& room = game.world.current_room(game.player);
    const Json finale = room.def->finale;
    const std::optional<std::string> reply = finale_answer(command);
    // A missing reply is nullopt and equals neither answer, so it is refused with the authored
    // prompt while the choice stays pending.
    if (reply != "YES" && reply != "NO")
        return refuse(content::optional_text(finale, "offer_prompt").value_or("ANSWER YES OR NO."));

    RoomState state(room);
    state.set_finale_pending_choice(false);
    const bool accepted = reply == "YES";
    std::vector<std::string> lines =
        finale_dialogue(game, finale, accepted ? "accept_text" : "decline_text");
    const std::string offered = text_of(finale, "offer_item");
    // Declining, or an offer with no item, leaves the hands as they are.
    if (accepted && !offered.empty()) world::append_lines(lines, grip_offered_item(game, offered));
    world::append_lines(lines, finale_dialogue(game, finale, "reveal_text"));
    if (std::optional<std::string> ruined = content::optional_text(finale, "destroyed_desc"))
        room.destroyed_desc = *ruined;
    // The phase becomes phase_two even when no phase-two boss is named; in that case nothing is
    // spawned.
    state.set_finale_phase(kPhaseTwo);
    const std::string phase_two = text_of(finale, "phase_two_boss");
    if (!phase_two.empty()) world::append_lines(lines, spawn_finale_boss(game, phase_two));
    return answer(std::move(lines));
}

}  // namespace korven::combat
