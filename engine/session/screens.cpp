/*
 * Builds the inventory, status and help screens as lists of lines and wraps each in an answer that
 * spends no time. The status screen is the one screen that changes the game: it first ends a stale
 * honing and a stale enchantment, and only then reads the player. Help turns the typed topic into
 * upper-case words and checks them against each topic's word list in a fixed order. HELP HELP and
 * an empty topic get the two fixed command lists, and a topic that matches nothing gets an error
 * line.
 */
#include "engine/session/screens.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "engine/text/case.h"
#include "engine/world/answer.h"
#include "engine/world/honing.h"
#include "engine/world/player_stats.h"

namespace korven::session {
namespace {

using world::CommandResult;
using world::Game;
using world::Player;
using Lines = std::vector<std::string>;

// The divider line between the groups of the status screen.
constexpr std::string_view kRule = "-------";

// "x{qty} {name}", the way every listing shows a stack.
std::string stack_text(std::string_view name, int qty) {
    // For example, a stack of two TORCH items reads "x2 TORCH".
    return "x" + std::to_string(qty) + " " + std::string(name);
}

// The name held in an optional equipment slot, or the placeholder text when the slot is empty.
// Both the inventory screen and the status screen use it for the hands and the worn slots.
std::string held_or(const std::optional<std::string>& place, std::string_view empty) {
    return place ? *place : std::string(empty);
}

// ---- help ------------------------------------------------------------------------------------

struct HelpTopic {
    // The words are compared with the already upper-cased typed words, so they must be written in
    // upper case here.
    std::vector<std::string_view> words;  // any one of them selects the topic
    // Returned whole as the answer, with nothing added.
    Lines lines;                          // the title line first
};

// Tested in this order; the first topic sharing a word with the typed topic answers.
const std::vector<HelpTopic>& help_topics() {
    // Built on the first call and kept after that. The order decides ties: for HELP BAG DOOR the
    // loop tries LOOK, then MOVE, then BAG, and BAG matches first, so the DOOR topic is never
    // reached.
    static const std::vector<HelpTopic> topics = {
        {{"LOOK", "EXAMINE", "INSPECT"},
         {"HELP — LOOK",
          "LOOK describes your current room and lists visible objects, creatures, vendors, and "
          "routes.",
          "LOOK [OBJECT] examines one thing up close, for example LOOK CHEST, LOOK DOOR, or LOOK "
          "DAGGER.",
          "LOOK IN [CONTAINER] lists what an open container holds, and LOOK BAG shows what your "
          "bag carries.",
          "Names may be shortened to three or more letters when only one thing matches, so LOOK "
          "BAR finds a lone BARREL."}},
        {{"MOVE", "MOVEMENT", "TRAVEL", "WALK"},
         {"HELP — MOVE",
          "Move with NORTH, SOUTH, EAST, WEST, IN, or OUT. The shortest forms N, S, E, and W also "
          "work.",
          "GO [DIRECTION] works as well, and GO TO [ROUTE] follows a named route such as a path "
          "or a hatch.",
          "Climb stairs with UP, U, or ASCEND, and go down them with DOWN, D, or DESCEND.",
          "Doors and gates must be opened before you can pass them, and your bag must be closed "
          "before you move."}},
        {{"BAG", "INVENTORY", "INV"},
         {"HELP — BAG / INVENTORY",
          "INV or INVENTORY shows equipped items and whether your bag is open or closed.",
          "OPEN BAG to reach what it holds and CLOSE BAG again before moving, since you cannot "
          "travel with it open.",
          "TAKE [ITEM] picks up something nearby, and TAKE [ITEM] FROM [CONTAINER] takes it out "
          "of an open container.",
          "EQUIP [ITEM] LEFT or RIGHT puts it in a hand, UNEQUIP takes it off, DROP leaves it "
          "here, and PUT [ITEM] IN [CONTAINER] stores it.",
          "Your bag can only carry so much: every item has a weight, and equipped items weigh "
          "nothing."}},
        {{"DOOR", "DOORS", "LOCK", "LOCKS", "CHEST", "CHESTS", "BARREL", "BARRELS", "CONTAINER",
          "CONTAINERS"},
         {"HELP — DOORS / LOCKS / CHESTS / BARRELS",
          "LOOK [DOOR/GATE/CHEST/BARREL] reveals its condition. OPEN and CLOSE operate it when "
          "possible.",
          "UNLOCK [TARGET] WITH [KEY] opens a lock; some keys are used up when they turn.",
          "Chests and barrels must be open before you can take or inspect what they hold.",
          "Some chests are trapped: USE DISARM PIN ON [CHEST] tries to make one safe before you "
          "open it.",
          "Crates do not open: BREAK or SMASH them instead, and be ready for whatever may be "
          "hiding inside."}},
        {{"COMBAT", "FIGHT", "ATTACK", "BATTLE"},
         {"HELP — COMBAT",
          "ATTACK or FIGHT strikes the sole enemy. Name or number a target when several enemies "
          "are present.",
          "Add LEFT or RIGHT to strike with that hand, or WITH [WEAPON] to choose the weapon you "
          "hold.",
          "BLOCK softens the next blow, DODGE tries to avoid it, and PARRY turns aside an "
          "ordinary attack and staggers the attacker.",
          "ADVANCE and RETREAT change your range to an enemy; a weapon only hits an enemy within "
          "its reach.",
          "Attacking, defending, changing range, and anything else that takes time spend your "
          "turn; STATUS, INVENTORY, and HELP do not.",
          "BLEED persists until BANDAGE cures it. POISON persists until ANTIDOTE cures it."}},
        {{"TIP", "TIPS", "TRICK", "TRICKS", "ADVICE", "SURVIVAL"},
         {"HELP — TIPS / TRICKS",
          "LOOK whenever you enter a room, and inspect unfamiliar objects before interacting with "
          "them.",
          "Keep your bag organised and closed while travelling, and carry healing, an ANTIDOTE, "
          "and a BANDAGE.",
          "Saving at an altar restores your HP, clears your ailments, and sets the point you "
          "retreat to.",
          "Before entering dark rooms, OIL TORCH, EQUIP TORCH, and LIGHT TORCH.",
          "SHARPEN or WHET a blade with a WHETSTONE, and use elemental whetstones against an "
          "enemy's weakness.",
          "Closing a door or gate you have just passed through can cut off enemies pursuing "
          "you."}},
    };
    // A reference to the static list, so the callers share one copy.
    return topics;
}

// The answer to HELP with no words at all.
const Lines kBasicCommands = {
    "BASIC COMMANDS:",
    "LOOK / LOOK [OBJECT] / LOOK BAG",
    "OPEN [CONTAINER] / CLOSE [CONTAINER]",
    "BREAK [CRATE] / SMASH [CRATE]",
    "TAKE [ITEM] / TAKE [ITEM] FROM [CONTAINER]",
    "DROP [ITEM]",
    "EQUIP [ITEM] LEFT / EQUIP [ITEM] RIGHT",
    "UNEQUIP [ITEM] / UNEQUIP LEFT / UNEQUIP RIGHT",
    "ATTACK / FIGHT / ATT / ATK",
    "USE [ITEM]",
    "TALK [VENDOR] / WARES / BUY [ITEM]",
    "NORTH / SOUTH / EAST / WEST",
    "U / UP / ASCEND / D / DOWN / DESCEND",
    "STAT / STATUS / INV / INVENTORY",
    "SAVE / LOAD / HELP HELP / QUIT",
};

// The answer to HELP HELP, which is given only when HELP is the sole word.
const Lines kAdvancedCommands = {
    "ADVANCED COMMANDS:",
    "UNLOCK [CONTAINER] WITH [KEY]",
    "PUT [ITEM] IN [CHEST/BARREL]",
    "THROW [EQUIPPED THROWABLE] AT [ENEMY]",
    "SWAP HANDS / SWAP LEFT FOR RIGHT / SWAP HELD OBJECTS",
    "OIL TORCH / LIGHT TORCH / PUT OUT TORCH",
    "ATTACK [ENEMY] WITH [WEAPON] / ATTACK [ENEMY] [LEFT/RIGHT]",
    "ATTACK [ENEMY] [LEFT/RIGHT] [NUMBER] / ATTACK [NUMBER] [LEFT/RIGHT]",
    "BLOCK / GUARD / DEFEND / DODGE / PARRY",
    "ADVANCE [ENEMY] / RETREAT [ENEMY]",
    "SHARPEN [WEAPON] / WHET [WEAPON] / USE WHET ON [WEAPON]",
    "USE WHETSTONE ON [WEAPON/HAND]",
    "SOCKET [ELEMENT] INTO [HAND] / SOCKET WHETSTONE INTO [HAND]",
    "ENCHANT [WEAPON] WITH [ELEMENT] / [ELEMENT] ENCHANT [WEAPON]",
    "ENC [WEAPON] WITH [ELEMENT] / [ELEMENT] ENC [WEAPON]",
    "SAVE GAME / SAVE PROGRESS / TRACK PROGRESS / DIARY",
    "LOAD GAME / CONTINUE / RESUME",
};

// The topic's words: upper-cased, with "/" and "-" separating words like white space, so
// BAG/INVENTORY and CHEST-BARREL name their topics.
std::vector<std::string> topic_words(const std::string& topic) {
    // Upper-casing first makes the match case-insensitive: "bag" selects the BAG topic.
    std::string text = text::upper(topic);
    // Turning the separators into spaces lets the stream below split on them.
    std::replace(text.begin(), text.end(), '/', ' ');
    std::replace(text.begin(), text.end(), '-', ' ');
    // Reading with >> splits on any run of white space and drops leading and trailing white space,
    // so "  bag//inv " gives BAG and INV.
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(std::move(word));
    return words;
}

}  // namespace

// Both hands are always listed. Without a bag container only the hands show, and a closed bag
// shows only the word CLOSED, never its contents.
std::vector<std::string> inventory_lines(const Game& game) {
    const Player& p = game.player;
    Lines lines = {
        "EQUIPPED:",
        "* L-HAND: " + held_or(p.eq_l, "EMPTY HAND"),
        "* R-HAND: " + held_or(p.eq_r, "EMPTY HAND"),
    };
    const world::Container* bag = game.world.containers.find(world::kBag);
    // A world without a bag container leaves only the three hand lines.
    if (bag == nullptr) return lines;
    if (!bag->is_open) {
        lines.emplace_back("BAG: CLOSED");
        return lines;
    }
    lines.emplace_back("BAG:");
    // Stacks come out in the order the bag's contents map iterates.
    for (const auto& [id, qty] : bag->contents)
        lines.push_back("* " + stack_text(id, qty));
    // An open bag with no stacks still gets one line, so the BAG: heading is never left on its
    // own.
    if (bag->contents.empty()) lines.emplace_back("* EMPTY");
    return lines;
}

// The lines are built only after the two clears below, so every value that is read already
// reflects the cleared honing and enchantment fields.
std::vector<std::string> status_lines(Game& game) {
    // These take a mutable game, which is why this screen, unlike the inventory screen, cannot
    // take a const game.
    world::clear_stale_honing(game);
    world::clear_stale_enchantment(game);
    const Player& p = game.player;
    Lines lines = {
        "NAME: " + p.name,
        "HP: " + std::to_string(p.hp) + "/" + std::to_string(p.max_hp),
        "GOLD: " + std::to_string(p.gold) + " G",
        std::string(kRule),
        "ATK: " + std::to_string(world::player_attack(game)),
        "DEF: " + std::to_string(world::player_defense(game)),
        "SPD: " + std::to_string(world::player_speed(game)),
        std::string(kRule),
        "L-HAND: " + held_or(p.eq_l, "EMPTY HAND"),
        "R-HAND: " + held_or(p.eq_r, "EMPTY HAND"),
        std::string(kRule),
        "HEAD: " + held_or(p.head, "EMPTY"),
        "BODY: " + held_or(p.body, "EMPTY"),
        "ACC: " + held_or(p.acc, "EMPTY"),
    };
    // HITS stays plural even for one hit left.
    if (p.sharpened_weapon && p.sharpened_hits_left >= 1) {
        // The divider is added only together with the HONED line, so no divider is left dangling
        // at the end.
        lines.emplace_back(kRule);
        // For example, a DAGGER with 3 hits left reads "HONED: DAGGER (3 HITS)".
        lines.push_back("HONED: " + *p.sharpened_weapon + " (" +
                        std::to_string(p.sharpened_hits_left) + " HITS)");
    }
    // This is shown under the same at-least-one-hit rule as honing, and it can appear alongside
    // it. For example, a SWORD with FIRE and 2 hits reads "ENCHANTED: SWORD — FIRE (2 HITS)".
    if (p.enchanted_weapon && p.enchanted_hits_left >= 1) {
        lines.emplace_back(kRule);
        lines.push_back("ENCHANTED: " + *p.enchanted_weapon + " — " +
                        p.enchanted_element.value_or("") + " (" +
                        std::to_string(p.enchanted_hits_left) + " HITS)");
    }
    return lines;
}

std::vector<std::string> help_lines(const std::optional<std::string>& topic) {
    // An absent topic becomes empty text, which yields no words and therefore the basic list.
    const std::vector<std::string> words = topic_words(topic.value_or(""));
    // The topics are checked before HELP HELP, so HELP HELP LOOK still answers the LOOK topic,
    // because no topic lists HELP itself.
    for (const HelpTopic& help : help_topics()) {
        const bool selected = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
            return std::find(help.words.begin(), help.words.end(), w) != help.words.end();
        });
        // This is the first topic in order that shares any one word with the typed words.
        if (selected) return help.lines;
    }
    // Only the exact single word matches here: HELP HELP HELP gives the words HELP and HELP, which
    // differ from this list, and so it falls through to the unknown-topic answer.
    if (words == std::vector<std::string>{"HELP"}) return kAdvancedCommands;
    // The error echoes the topic as the parser gave it, without the upper-casing done for
    // matching.
    if (!words.empty())
        return {"NO HELP TOPIC NAMED " + topic.value_or("") + ".",
                "TRY: HELP LOOK, HELP MOVE, HELP BAG, HELP DOORS, HELP COMBAT, OR HELP TIPS."};
    // This is also reached when the topic holds only separators: "/" yields no words.
    return kBasicCommands;
}

// A free answer, so opening this screen never spends a turn.
CommandResult show_inventory(Game& game) {
    return world::answer(inventory_lines(game), world::Time::Free);
}

CommandResult show_status(Game& game) {
    return world::answer(status_lines(game), world::Time::Free);
}

// The game is unused and is taken only to match the shape of the other screens.
CommandResult show_help(Game& /*game*/, const std::optional<std::string>& topic) {
    return world::answer(help_lines(topic), world::Time::Free);
}

}  // namespace korven::session
