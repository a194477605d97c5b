/*
 * Carries out the USE verbs. use_item finds an item among the open bag's stacks, letting a
 * whetstone be named without its parentheses, and passes it to use_effect. use_effect chooses by
 * the item definition's effect between curing a status, the retreat rope, the escape rope, healing
 * and a plain use. use_item_on sends a disarm pin straight on; otherwise it resolves a whetstone
 * and routes it to socketing when the target names a hand, to enchanting when the stone has an
 * element, or else to sharpening. socket_into_hand turns an element word into its whetstone id, or
 * loops back through use_item_on. Both ropes go through travel_by_rope.
 */
#include "engine/objects/item_use.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/combat/item_use_in_fight.h"
#include "engine/combat/player_status.h"
#include "engine/content/enemy_def.h"
#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/explore/movement.h"
#include "engine/explore/room_view.h"
#include "engine/objects/containers.h"
#include "engine/objects/sharpening.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/hands.h"
#include "engine/world/name_resolution.h"

namespace korven::objects {
namespace {

using content::ItemEffect;
using world::answer;
using world::Player;
using world::refuse;
using world::Time;

constexpr std::string_view kEscapeRope = "ESCAPE ROPE";

// The shipped consumables have their own words; any other item the general ones.
std::string cure_line(const std::string& id, const std::string& status) {
    if (id == "BANDAGE") return "YOU USE THE BANDAGE AND STOP THE BLEEDING.";
    if (id == "ANTIDOTE") return "YOU DRINK THE ANTIDOTE AND NEUTRALIZE THE POISON.";
    return "YOU USE " + id + " AND CURE " + status + ".";
}

// gained is the number of hit points actually added after capping at max_hp, not the item's listed
// amount: a 5-point item used at 8 of 10 HP reads +2.
std::string heal_line(const std::string& id, int gained) {
    const std::string amount = std::to_string(gained);
    if (id == "HERB") return "YOU MAKE MEDICINAL USE OF THE HERB AND RECOVER +" + amount + " HP.";
    if (id == "POTION") return "YOU DRINK THE POTION AND RECOVER +" + amount + " HP.";
    return "YOU USE " + id + " AND RECOVER +" + amount + " HP.";
}

// A rope spends one unit, closes the bag and carries the player to the room; the answer line
// is followed by that room's view.
CommandResult travel_by_rope(Game& game, const std::string& id, world::Room& destination,
                             std::string line) {
    // The rope is spent first, but every refusal check has already run in the caller, so a refused
    // use never consumes it.
    world::remove_carried_item(game, id);
    game.world.bag().is_open = false;
    explore::enter_room(game, destination);
    std::vector<std::string> lines = {std::move(line)};
    std::vector<std::string> view = explore::room_view_lines(game);
    lines.insert(lines.end(), view.begin(), view.end());
    return answer(std::move(lines));
}

CommandResult use_retreat_rope(Game& game, const std::string& id) {
    if (!combat::fight_under_way(game)) return refuse("YOU CAN ONLY USE " + id + " DURING COMBAT.");
    const Player& p = game.player;
    // Both the floor id and the room id of the last altar must be recorded. If either is missing,
    // or the pair names no room, altar stays null and the rope is kept.
    world::Room* altar = p.last_altar_floor_id && p.last_altar_room_id
                             ? game.world.find_room(*p.last_altar_floor_id, *p.last_altar_room_id)
                             : nullptr;
    if (altar == nullptr) return refuse("YOU HAVE NOT YET RECORDED YOUR PROGRESS AT AN ALTAR.");
    // The fight is ended as a retreat before the player is moved to the altar.
    combat::end_fight_by_retreat(game);
    return travel_by_rope(game, id, *altar,
                          "YOU USE THE " + id + " AND RETREAT TO THE LAST ALTAR.");
}

CommandResult use_escape_rope(Game& game, const std::string& id) {
    if (combat::fight_under_way(game))
        return refuse("YOU CANNOT USE THE ESCAPE ROPE DURING COMBAT.");
    if (game.player.floor_id == "surface") return refuse("YOU ARE ALREADY AT THE SURFACE.");
    const content::StartingPlace start = content::starting_place(game.settings);
    world::Room* destination = game.world.find_room(start.floor_id, start.room_id);
    // The starting room always exists in a world that passed validation; without one the rope
    // has nowhere to go and is kept.
    if (destination == nullptr) return refuse("YOU CANNOT USE " + id + " NOW.");
    return travel_by_rope(game, id, *destination,
                          "YOU USE THE ESCAPE ROPE AND RETURN TO THE SURFACE.");
}

CommandResult use_effect(Game& game, const std::string& id, const ItemEffect& effect) {
    Player& p = game.player;
    // The checks run in a fixed order: cure first, then combat_escape, then the escape-rope id,
    // then hp. An effect with none of these falls to the plain use at the end.
    if (effect.cure) {
        const std::string& status = *effect.cure;
        if (!combat::has_player_status(game, status))
            return refuse("YOU ARE NOT SUFFERING FROM " + status + ".");
        combat::cure_player_status(game, status);
        world::remove_carried_item(game, id);
        return answer({cure_line(id, status)});
    }
    if (effect.combat_escape) return use_retreat_rope(game, id);
    if (id == kEscapeRope) return use_escape_rope(game, id);
    if (effect.hp) {
        // Worked example: hp 7, max_hp 10 and effect hp 5 give min(10, 12) = 10, and heal_line
        // reports +3. At 10 of 10 the item is refused and kept.
        if (p.hp >= p.max_hp) return refuse("YOU ARE ALREADY AT FULL HP.");
        const int before = p.hp;
        // A negative amount would wound; healing never takes hit points away.
        p.hp = std::min(p.max_hp, p.hp + std::max(0, *effect.hp));
        world::remove_carried_item(game, id);
        return answer({heal_line(id, p.hp - before)});
    }
    return answer({"YOU USE " + id + "."});
}

// A whetstone named by its id without the parentheses, else by the shared rule.
world::NameMatch resolve_whetstone(const std::string& phrase, const std::vector<std::string>& ids) {
    // Tries the parenthesis-free form first and returns the first id in list order that matches;
    // the shared matcher runs only when none does.
    for (const std::string& id : ids)
        if (whetstone_spoken_name(id) == phrase) return {id, false};
    return world::resolve_name(phrase, ids);
}

std::optional<Hand> hand_target(const std::string& phrase) {
    // FIST, FISTS, HANDS and UNARMED all mean the left hand. Any phrase not listed gives nullopt,
    // and the target is then treated as a weapon.
    if (phrase == "LEFT" || phrase == "LEFT HAND" || phrase == "L" || phrase == "L-HAND" ||
        phrase == "FIST" || phrase == "FISTS" || phrase == "HANDS" || phrase == "UNARMED")
        return Hand::Left;
    if (phrase == "RIGHT" || phrase == "RIGHT HAND" || phrase == "R" || phrase == "R-HAND")
        return Hand::Right;
    return std::nullopt;
}

}  // namespace

CommandResult use_item(Game& game, std::string_view item) {
    const std::string phrase = text::normalize_phrase(item);
    if (phrase.empty()) return refuse("USE WHAT?");
    const ItemStacks* stacks = world::open_bag_stacks(game);
    if (stacks == nullptr) return refuse("YOU DO NOT HAVE " + phrase + ".");

    // Only whetstones in the open bag are compared by spoken name. If several match, the later one
    // in the stacks' order wins, because the loop keeps assigning.
    std::vector<std::string> bag_whetstones;
    for (const auto& [id, quantity] : *stacks)
        if (game.tables().item_or_undefined(id).is_whetstone()) bag_whetstones.push_back(id);
    world::NameMatch match;
    for (const std::string& id : bag_whetstones)
        if (whetstone_spoken_name(id) == phrase) match.name = id;
    if (!match.name) match = world::resolve_name(phrase, *stacks);
    if (match.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (!match.name) return refuse("YOU DO NOT HAVE " + phrase + ".");
    const std::string id = *match.name;

    const content::ItemDef& def = game.tables().item_or_undefined(id);
    // A whetstone needs a target, so USE alone answers with its three verbs, marked Time::Free.
    if (def.is_whetstone())
        return answer({"HOW ARE YOU USING IT?", "* SHARPEN [WEAPON]",
                       "* ENCHANT [WEAPON] WITH [ELEMENT]", "* SOCKET [ELEMENT] INTO [HAND]"},
                      Time::Free);
    if (!def.effect) return refuse("YOU CANNOT USE " + id + " NOW.");
    return use_effect(game, id, *def.effect);
}

CommandResult use_item_on(Game& game, std::string_view tool_typed, std::string_view target_typed) {
    const std::string tool = text::normalize_phrase(tool_typed);
    if (tool.empty()) return refuse("USE WHAT?");
    const std::string target = text::normalize_phrase(target_typed);
    // The disarm pin is matched by its exact phrase before any whetstone lookup. It gets the
    // normalized target even when that target is empty.
    if (tool == "DISARM PIN") return use_disarm_pin(game, target);

    const world::NameMatch stone = resolve_whetstone(tool, whetstone_ids(game));
    if (stone.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (!stone.name)
        return refuse("YOU CANNOT USE " + tool + " ON " + (target.empty() ? "THAT" : target) + ".");
    // A hand word wins over a weapon name, so USE WHETSTONE ON LEFT sockets rather than sharpens.
    if (const std::optional<Hand> hand = hand_target(target))
        return socket_whetstone(game, *stone.name, *hand);
    const std::string& element = game.tables().item_or_undefined(*stone.name).element;
    // An elemental stone passes only its element, and enchant_weapon rebuilds the stone id from
    // it. The plain stone passes its own id to sharpen_weapon.
    if (!element.empty()) return enchant_weapon(game, target, element);
    return sharpen_weapon(game, target, *stone.name);
}

CommandResult socket_into_hand(Game& game, std::string_view stone_typed, std::optional<Hand> hand) {
    const std::string stone = text::normalize_phrase(stone_typed);
    if (stone.empty()) return refuse("SOCKET WHAT?");
    if (!hand) return answer({"SOCKET IT INTO WHICH HAND?", "* LEFT", "* RIGHT"}, Time::Free);
    // An element names its own whetstone, whether or not the world has one to find.
    const auto& elements = content::ELEMENTS;
    // An exact element word such as FIRE becomes WHETSTONE (FIRE) directly, skipping name
    // resolution. socket_whetstone still checks that the player has it.
    if (std::find(elements.begin(), elements.end(), stone) != elements.end())
        return socket_whetstone(game, "WHETSTONE (" + stone + ")", *hand);
    // Any other phrase goes through use_item_on with the hand's name as the target. This relies on
    // hand_target recognizing the word that hand_name returns.
    return use_item_on(game, stone, world::hand_name(*hand));
}

}  // namespace korven::objects
