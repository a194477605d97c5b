#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "engine/parser/keywords.h"

// The words of the command language.

namespace korven::parser {

// A keyword may be shortened to this many characters when that leaves exactly one meaning.
inline constexpr std::size_t MIN_ABBREVIATION = 3;

// The verbs of lines no table reads: a blank line, and a line the parser cannot read.
inline constexpr std::string_view EMPTY_VERB = "empty";
inline constexpr std::string_view UNKNOWN_VERB = "unknown";
// A direction alone walks: N is GO NORTH.
inline constexpr std::string_view WALK_VERB = "go";

// Each word yields the verb on the left.
inline constexpr KeywordGroup VERB_ALIAS_GROUPS[] = {
    {"ascend", "ASCEND"},
    {"ask", "ASK"},
    {"attack", "ATTACK, ATT, ATK, FIGHT"},
    {"give", "GIVE"},
    {"advance", "ADVANCE"},
    {"block", "BLOCK, GUARD, DEFEND"},
    {"bag", "BAG"},
    {"break", "BREAK, SMASH"},
    {"burn", "BURN, BRN"},
    {"buy", "BUY"},
    {"close", "CLOSE"},
    {"talk", "CHAT, CONVERSE, SPEAK, GREET, TALK, ADDRESS"},
    {"descend", "DESCEND"},
    {"dodge", "DODGE"},
    {"drop", "DROP"},
    {"enchant", "ENCHANT, ENC"},
    {"equip", "EQUIP"},
    {"go", "GO, WALK, MOVE, TRAVEL, PROCEED, CRAWL"},
    {"enter", "ENTER"},
    {"exit", "EXIT, LEAVE"},
    {"climb", "CLIMB"},
    {"help", "HELP"},
    {"inventory", "INVENTORY, INV"},
    {"light", "LIGHT"},
    {"look", "LOOK"},
    {"oil", "OIL"},
    {"open", "OPEN"},
    {"parry", "PARRY"},
    {"put", "PUT"},
    {"quit", "QUIT"},
    {"save", "PRAY, KNEEL, RECORD, CLEANSE, SAVE, DIARY"},
    {"retreat", "RETREAT"},
    {"wares", "SHOP, WARES"},
    {"status", "STAT, STATUS"},
    {"take", "TAKE"},
    {"throw", "THROW"},
    {"unequip", "UNEQUIP"},
    {"unlock", "UNLOCK"},
    {"use", "USE"},
    {"extinguish", "EXTINGUISH, QUENCH, DOUSE, SMOTHER, STOP, END"},
    {"sharpen", "SHARPEN, WHET"},
    {"socket", "SOCKET"},
    {"start", "START"},
    {"load", "LOAD, CONTINUE, RESUME"},
    {"swap_hands", "SWAP"},
    {"turn", "TURN"},
    {"yes", "YES, Y"},
    {"no", "NO, N"},
};
inline constexpr auto VERB_ALIASES = keywords_of<VERB_ALIAS_GROUPS>();
static_assert(VERB_ALIASES.size() == 85);

// Each word yields the canonical direction on the left, which is the exit key movement knows.
// Only words of MIN_ABBREVIATION letters or more may be shortened.
inline constexpr KeywordGroup DIRECTION_GROUPS[] = {
    {"north", "N, NOR, NORTH"},
    {"south", "S, SOU, SOUTH"},
    {"east", "E, EAST"},
    {"west", "W, WEST"},
    {"ne", "NE, NORTHEAST"},
    {"nw", "NW, NORTHWEST"},
    {"se", "SE, SOUTHEAST"},
    {"sw", "SW, SOUTHWEST"},
    {"up", "U, UP"},
    {"down", "D, DOWN"},
    {"in", "IN"},
    {"out", "OUT"},
};
inline constexpr auto DIRECTIONS = keywords_of<DIRECTION_GROUPS>();
static_assert(DIRECTIONS.size() == 24);

// Whole words only: LIGHT is lightning here, never an abbreviation of it.
inline constexpr Keyword ELEMENT_ALIASES[] = {
    {"FIRE", "FIRE"},           {"WATER", "WATER"}, {"LIGHT", "LIGHTNING"},
    {"LIGHTNING", "LIGHTNING"}, {"EARTH", "EARTH"},
};

// The enchant word may stand anywhere in its line: FIRE ENCHANT AXE, ENCH AXE WITH FIRE.
inline constexpr Keyword ENCHANT_WORDS[] = {{"ENCHANT", "enchant"}, {"ENC", "enchant"}};
// The climbing verbs stand alone or shortened; with anything after them they are not commands.
inline constexpr Keyword ASCEND_WORDS[] = {{"ASCEND", "ascend"}};
inline constexpr Keyword DESCEND_WORDS[] = {{"DESCEND", "descend"}};

// Single words that name a hand, wherever they stand among the words of an attack or a throw.
inline constexpr Keyword HAND_WORDS[] = {
    {"LEFT", "LEFT"},   {"L", "LEFT"},  {"L-HAND", "LEFT"},
    {"RIGHT", "RIGHT"}, {"R", "RIGHT"}, {"R-HAND", "RIGHT"},
};
// Two words that name a hand together; the walk over the words takes them as one.
inline constexpr Keyword TWO_WORD_HANDS[] = {{"LEFT HAND", "LEFT"}, {"RIGHT HAND", "RIGHT"}};

// The words that part a whetstone from the hand it goes into, tried in this order.
inline constexpr std::string_view SOCKET_SEPARATORS[] = {" INTO ", " ON "};

// Whole bodies that name only a hand, after ATTACK, UNEQUIP and SOCKET ... INTO.
inline constexpr Keyword HAND_BODIES[] = {
    {"LEFT", "LEFT"},   {"L", "LEFT"},  {"LEFT HAND", "LEFT"},   {"L-HAND", "LEFT"},
    {"RIGHT", "RIGHT"}, {"R", "RIGHT"}, {"RIGHT HAND", "RIGHT"}, {"R-HAND", "RIGHT"},
};
// After EQUIP, L-HAND and R-HAND are left to be item names.
inline constexpr Keyword EQUIP_HAND_BODIES[] = {
    {"LEFT", "LEFT"},   {"L", "LEFT"},  {"LEFT HAND", "LEFT"},
    {"RIGHT", "RIGHT"}, {"R", "RIGHT"}, {"RIGHT HAND", "RIGHT"},
};
// Endings of an EQUIP body that choose the hand, tried in this order.
inline constexpr Keyword EQUIP_HAND_ENDINGS[] = {
    {" IN LEFT HAND", "LEFT"},
    {" IN RIGHT HAND", "RIGHT"},
    {" LEFT HAND", "LEFT"},
    {" RIGHT HAND", "RIGHT"},
    {" LEFT", "LEFT"},
    {" RIGHT", "RIGHT"},
    {" L", "LEFT"},
    {" R", "RIGHT"},
};

// Whole lines that are commands of their own. Saving, loading, starting and swapping hands are
// reached only through these; their verb words alone mean nothing.
struct FixedPhraseGroup {
    std::string_view verb;
    std::optional<std::string_view> target;
    std::string_view words;  // the phrases, comma-separated
};

inline constexpr FixedPhraseGroup FIXED_PHRASE_GROUPS[] = {
    {"save", std::nullopt,
     "SAVE, SAVE DATA, SAVE GAME, SAVE PROGRESS, TRACK PROGRESS, RECORD, RECORD DATA, RECORD GAME, "
     "RECORD PROGRESS, DIARY, PRAY, PRAY AT ALTAR, KNEEL, KNEEL AT ALTAR, CLEANSE, CLEANSE SINS, "
     "CLEANSE AT ALTAR, APPROACH ALTAR, USE ALTAR"},
    {"load", std::nullopt, "LOAD, LOAD DATA, LOAD GAME, CONTINUE, RESUME"},
    {"start", std::nullopt, "START, START GAME, NEW GAME"},
    {"extinguish", "TORCH",
     "TURN OFF TORCH, STOP TORCH, END TORCH, QUENCH TORCH, DOUSE TORCH, SMOTHER TORCH, "
     "EXTINGUISH TORCH"},
    {"swap_hands", std::nullopt,
     "SWAP HANDS, SWAP L FOR R, SWAP R FOR L, SWAP LEFT HAND FOR RIGHT HAND, "
     "SWAP RIGHT HAND FOR LEFT HAND, SWAP LEFT FOR RIGHT, SWAP RIGHT FOR LEFT, SWAP HELD OBJECTS, "
     "SWAP HELD EQUIPMENT"},
};

struct FixedPhrase {
    std::string_view phrase;
    std::string_view verb;
    std::optional<std::string_view> target;
};

inline constexpr auto FIXED_PHRASES = [] {
    constexpr std::span<const FixedPhraseGroup> groups(FIXED_PHRASE_GROUPS);
    std::array<FixedPhrase, listed_word_count(groups)> phrases{};
    std::size_t at = 0;
    for (const FixedPhraseGroup& group : groups)
        for (std::string_view phrase : ListedWords(group.words))
            phrases[at++] = {phrase, group.verb, group.target};
    return phrases;
}();

// What CLIMB may be followed by, once one leading "THE " is gone; an empty body climbs up.
inline constexpr Keyword CLIMB_ROUTES[] = {
    {"", "ascend"},          {"UP", "ascend"},           {"STAIRS", "ascend"},
    {"STAIRS UP", "ascend"}, {"LADDER", "ascend"},       {"LADDER UP", "ascend"},
    {"DOWN", "descend"},     {"STAIRS DOWN", "descend"}, {"LADDER DOWN", "descend"},
};

// Filler words dropped from the front of a route after GO (GO TO THE POND), the first that
// matches only, in this order.
inline constexpr std::string_view ROUTE_LEADING_WORDS[] = {
    "TO THE ", "TO ", "THROUGH THE ", "THROUGH ", "INTO THE ", "INTO ",
};

// Filler words dropped from the front of whom one talks to or asks (TALK TO THE MERCHANT).
inline constexpr std::string_view ADDRESS_LEADING_WORDS[] = {
    "TO THE ", "WITH THE ", "AT THE ", "TO ", "WITH ", "AT ", "THE ",
};

}  // namespace korven::parser
