/*
 * Tests parse_command, which turns a typed line into a Command: a verb, optional target, source,
 * tool and direction phrases, and the raw line. The FORMS table fixes each accepted form: blank
 * and white-space handling, upper-casing of phrases, direction words and their abbreviations,
 * fixed phrases, verb abbreviations, and the phrase shape of each verb. Lines with no recognised
 * verb give "unknown" with the normalised line as the target. Separate tests cover split_verb and
 * resolve_keyword directly, a seeded run of random byte lines checks that every phrase is
 * well-formed UTF-8, and a last test ties command_verbs() to the verbs that lines can actually
 * give.
 */
#include "engine/parser/command_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/utf8.h"

namespace korven::parser {
namespace {

using Phrase = std::optional<std::string_view>;

// Every phrase defaults to absent, so a row names only the phrases it expects, through designated
// initialisers.
struct Phrases {
    Phrase target = std::nullopt;
    Phrase source = std::nullopt;
    Phrase tool = std::nullopt;
    Phrase direction = std::nullopt;
};

// A typed line and the command it must give. Phrases not named must be absent, which is not the
// same as empty: OPEN alone carries an empty target, UNLOCK alone none.
struct Form {
    std::string_view typed;
    std::string_view verb;
    Phrases phrases = {};
};

// GoogleTest uses this overload to print a parameter, so failures show the typed line in quotes
// instead of the struct's bytes.
void PrintTo(const Form& form, std::ostream* out) {
    *out << '"' << form.typed << '"';
}

// clang-format off
constexpr Form FORMS[] = {
    // Blank lines, white space and case.
    {"", "empty"},
    {"   ", "empty"},
    {"\t \r", "empty"},
    {"\u3000\u00A0", "empty"},
    {"  look   in    chest  ", "look_in", {.target = "CHEST"}},
    {"TAKE\tRUSTY  KEY\r", "take", {.target = "RUSTY KEY"}},
    {"take\u00A0\u2003sword", "take", {.target = "SWORD"}},
    {"take épée", "take", {.target = "ÉPÉE"}},
    {"look straße", "look", {.target = "STRASSE"}},
    {"drop ﬁgurine", "drop", {.target = "FIGURINE"}},
    {"take \xFF", "take", {.target = "\uFFFD"}},
    {"xyzzy", "unknown", {.target = "XYZZY"}},
    {"  plugh   the  lamp ", "unknown", {.target = "PLUGH THE LAMP"}},
    {"2", "unknown", {.target = "2"}},

    // Every direction word on its own line moves.
    {"N", "go", {.direction = "north"}},
    {"NOR", "go", {.direction = "north"}},
    {"NORTH", "go", {.direction = "north"}},
    {"S", "go", {.direction = "south"}},
    {"SOU", "go", {.direction = "south"}},
    {"SOUTH", "go", {.direction = "south"}},
    {"E", "go", {.direction = "east"}},
    {"EAST", "go", {.direction = "east"}},
    {"W", "go", {.direction = "west"}},
    {"WEST", "go", {.direction = "west"}},
    {"NE", "go", {.direction = "ne"}},
    {"NORTHEAST", "go", {.direction = "ne"}},
    {"NW", "go", {.direction = "nw"}},
    {"NORTHWEST", "go", {.direction = "nw"}},
    {"SE", "go", {.direction = "se"}},
    {"SOUTHEAST", "go", {.direction = "se"}},
    {"SW", "go", {.direction = "sw"}},
    {"SOUTHWEST", "go", {.direction = "sw"}},
    {"U", "go", {.direction = "up"}},
    {"UP", "go", {.direction = "up"}},
    {"D", "go", {.direction = "down"}},
    {"DOWN", "go", {.direction = "down"}},
    {"IN", "go", {.direction = "in"}},
    {"OUT", "go", {.direction = "out"}},
    {"north", "go", {.direction = "north"}},
    // Direction abbreviations: three letters or more, one meaning, the exact word first.
    {"EAS", "go", {.direction = "east"}},
    {"WES", "go", {.direction = "west"}},
    {"DOW", "go", {.direction = "down"}},
    {"NORTHE", "go", {.direction = "ne"}},
    {"NORTHW", "go", {.direction = "nw"}},
    {"SOUTHE", "go", {.direction = "se"}},
    {"SOUTHWES", "go", {.direction = "sw"}},
    {"NORT", "unknown", {.target = "NORT"}},
    {"SOUT", "unknown", {.target = "SOUT"}},
    {"OU", "unknown", {.target = "OU"}},
    {"NORTHERN", "unknown", {.target = "NORTHERN"}},

    // Fixed phrases.
    {"SAVE", "save"},
    {"SAVE DATA", "save"},
    {"SAVE GAME", "save"},
    {"SAVE PROGRESS", "save"},
    {"TRACK PROGRESS", "save"},
    {"RECORD", "save"},
    {"RECORD DATA", "save"},
    {"RECORD GAME", "save"},
    {"RECORD PROGRESS", "save"},
    {"DIARY", "save"},
    {"PRAY", "save"},
    {"PRAY AT ALTAR", "save"},
    {"KNEEL", "save"},
    {"KNEEL AT ALTAR", "save"},
    {"CLEANSE", "save"},
    {"CLEANSE SINS", "save"},
    {"CLEANSE AT ALTAR", "save"},
    {"APPROACH ALTAR", "save"},
    {"USE ALTAR", "save"},
    {"  pray   at altar ", "save"},
    {"LOAD", "load"},
    {"LOAD DATA", "load"},
    {"LOAD GAME", "load"},
    {"CONTINUE", "load"},
    {"RESUME", "load"},
    {"START", "start"},
    {"START GAME", "start"},
    {"NEW GAME", "start"},
    {"TURN OFF TORCH", "extinguish", {.target = "TORCH"}},
    {"STOP TORCH", "extinguish", {.target = "TORCH"}},
    {"END TORCH", "extinguish", {.target = "TORCH"}},
    {"QUENCH TORCH", "extinguish", {.target = "TORCH"}},
    {"DOUSE TORCH", "extinguish", {.target = "TORCH"}},
    {"SMOTHER TORCH", "extinguish", {.target = "TORCH"}},
    {"EXTINGUISH TORCH", "extinguish", {.target = "TORCH"}},
    {"SWAP HANDS", "swap_hands"},
    {"SWAP L FOR R", "swap_hands"},
    {"SWAP R FOR L", "swap_hands"},
    {"SWAP LEFT HAND FOR RIGHT HAND", "swap_hands"},
    {"SWAP RIGHT HAND FOR LEFT HAND", "swap_hands"},
    {"SWAP LEFT FOR RIGHT", "swap_hands"},
    {"SWAP RIGHT FOR LEFT", "swap_hands"},
    {"SWAP HELD OBJECTS", "swap_hands"},
    {"SWAP HELD EQUIPMENT", "swap_hands"},
    // Their verbs say nothing outside the phrases.
    {"SAV", "unknown", {.target = "SAV"}},
    {"SAVE NOW", "unknown", {.target = "SAVE NOW"}},
    {"PRAY TO GODS", "unknown", {.target = "PRAY TO GODS"}},
    {"LOAD SAVE", "unknown", {.target = "LOAD SAVE"}},
    {"CONT", "unknown", {.target = "CONT"}},
    {"STAR", "unknown", {.target = "STAR"}},
    {"SWAP", "unknown", {.target = "SWAP"}},
    {"SWAP SWORD", "unknown", {.target = "SWAP SWORD"}},
    {"TURN", "unknown", {.target = "TURN"}},
    {"TURN LEFT", "unknown", {.target = "TURN LEFT"}},

    // Verb abbreviations: three letters or more when the words they begin share one verb.
    {"SMA CRATE", "break", {.target = "CRATE"}},
    {"ATTA GOBLIN", "attack", {.target = "GOBLIN"}},
    {"CONV TO THE MERCHANT", "talk", {.target = "MERCHANT"}},
    {"INVENT", "inventory"},
    {"QUI", "quit"},
    {"STA", "unknown", {.target = "STA"}},
    {"CON", "unknown", {.target = "CON"}},
    {"Q", "unknown", {.target = "Q"}},
    {"TA SWORD", "unknown", {.target = "TA SWORD"}},
    {"TAKES SWORD", "unknown", {.target = "TAKES SWORD"}},

    // Climbing.
    {"ASCEND", "ascend"},
    {"ASC", "ascend"},
    {"DESCEND", "descend"},
    {"DESC", "descend"},
    {"ASCEND STAIRS", "unknown", {.target = "ASCEND STAIRS"}},
    {"DESCEND NOW", "unknown", {.target = "DESCEND NOW"}},
    {"CLIMB", "ascend"},
    {"CLIMB UP", "ascend"},
    {"CLIMB STAIRS", "ascend"},
    {"CLIMB STAIRS UP", "ascend"},
    {"CLIMB LADDER", "ascend"},
    {"CLIMB THE LADDER", "ascend"},
    {"CLIMB LADDER UP", "ascend"},
    {"CLIMB DOWN", "descend"},
    {"CLIMB STAIRS DOWN", "descend"},
    {"CLIMB THE LADDER DOWN", "descend"},
    {"CLIMB TREE", "unknown", {.target = "CLIMB TREE"}},
    {"CLIMB THE THE LADDER", "unknown", {.target = "CLIMB THE THE LADDER"}},

    // Going somewhere.
    {"GO NORTH", "go", {.direction = "north"}},
    {"WALK N", "go", {.direction = "north"}},
    {"MOVE TO EAST", "go", {.direction = "east"}},
    {"TRAVEL THROUGH NORTH", "go", {.direction = "north"}},
    {"CRAWL THROUGH THE NORTHE", "go", {.direction = "ne"}},
    {"PROCEED INTO THE CAVE", "go", {.target = "CAVE", .direction = "cave"}},
    {"GO TO THE POND", "go", {.target = "POND", .direction = "pond"}},
    {"GO INTO DARK HALL", "go", {.target = "DARK HALL", .direction = "dark hall"}},
    {"GO THROUGH GAP", "go", {.target = "GAP", .direction = "gap"}},
    {"GO TO TO POND", "go", {.target = "TO POND", .direction = "to pond"}},
    {"GO NORT", "go", {.target = "NORT", .direction = "nort"}},
    {"go to café", "go", {.target = "CAFÉ", .direction = "café"}},
    {"go to İzmir", "go", {.target = "İZMIR", .direction = "i\u0307zmir"}},
    {"GO", "unknown", {.target = "GO"}},
    {"ENTER", "go", {.direction = "in"}},
    {"ENTER CAVE", "go", {.target = "CAVE", .direction = "in"}},
    {"EXIT", "go", {.direction = "out"}},
    {"LEAVE TOWER", "go", {.target = "TOWER", .direction = "out"}},

    // Looking.
    {"LOOK", "look"},
    {"LOOK ROOM", "look"},
    {"LOOK WARES", "wares"},
    {"LOOK IN CHEST", "look_in", {.target = "CHEST"}},
    {"LOOK IN", "look", {.target = "IN"}},
    {"LOOK D", "look", {.target = "DOWN"}},
    {"LOOK NE", "look", {.target = "NE"}},
    {"LOOK NOR", "look", {.target = "NORTH"}},
    {"LOOK AT CHEST", "look", {.target = "AT CHEST"}},
    {"LOOK AT ENC", "look", {.target = "AT ENC"}},

    // Fighting.
    {"ATTACK", "attack"},
    {"ATT GOBLIN", "attack", {.target = "GOBLIN"}},
    {"ATK WITH AXE", "attack", {.tool = "AXE"}},
    {"FIGHT GOBLIN 2 WITH RUSTY AXE", "attack", {.target = "GOBLIN 2", .tool = "RUSTY AXE"}},
    {"ATTACK LEFT", "attack", {.source = "LEFT"}},
    {"ATTACK L", "attack", {.source = "LEFT"}},
    {"ATTACK LEFT HAND", "attack", {.source = "LEFT"}},
    {"ATTACK L-HAND", "attack", {.source = "LEFT"}},
    {"ATTACK RIGHT", "attack", {.source = "RIGHT"}},
    {"ATTACK R", "attack", {.source = "RIGHT"}},
    {"ATTACK RIGHT HAND", "attack", {.source = "RIGHT"}},
    {"ATTACK R-HAND", "attack", {.source = "RIGHT"}},
    {"ATTACK GOBLIN 2 LEFT", "attack", {.target = "GOBLIN 2", .source = "LEFT"}},
    {"ATTACK LEFT HAND GOBLIN", "attack", {.target = "GOBLIN", .source = "LEFT"}},
    {"ATTACK GOBLIN R-HAND", "attack", {.target = "GOBLIN", .source = "RIGHT"}},
    {"ATTACK GOBLIN RIGHT HAND 2", "attack", {.target = "GOBLIN 2", .source = "RIGHT"}},
    {"ATTACK LEFT RIGHT", "attack", {.target = "LEFT RIGHT"}},
    {"ATTACK L GOBLIN R", "attack", {.target = "L GOBLIN R"}},
    {"ATTACK HAND", "attack", {.target = "HAND"}},
    {"BLOCK", "block"},
    {"GUARD", "block"},
    {"DEFEND", "block"},
    {"DODGE", "dodge"},
    {"PARRY", "parry"},
    {"BLOCK GOBLIN", "unknown", {.target = "BLOCK GOBLIN"}},
    {"ADVANCE", "advance"},
    {"ADVANCE GOBLIN", "advance", {.target = "GOBLIN"}},
    {"RETREAT", "retreat"},
    {"RETREAT FROM WOLF", "retreat", {.target = "FROM WOLF"}},
    {"THROW", "throw"},
    {"THROW DAGGER", "throw", {.tool = "DAGGER"}},
    {"THROW DAGGER LEFT", "throw", {.source = "LEFT", .tool = "DAGGER"}},
    {"THROW DAGGER R AT WOLF", "throw", {.target = "WOLF", .source = "RIGHT", .tool = "DAGGER"}},
    {"THROW LEFT AT GOBLIN 2", "throw", {.target = "GOBLIN 2", .source = "LEFT"}},
    {"THROW ROCK AT BIG WOLF", "throw", {.target = "BIG WOLF", .tool = "ROCK"}},

    // Enchanting, wherever the word stands.
    {"ENCHANT", "enchant"},
    {"ENCHANT OLD AXE", "enchant", {.target = "OLD AXE"}},
    {"ENC FIRE AXE", "enchant", {.target = "AXE", .tool = "FIRE"}},
    {"FIRE ENCHANT AXE", "enchant", {.target = "AXE", .tool = "FIRE"}},
    {"ENCHANT AXE WITH FIRE", "enchant", {.target = "AXE", .tool = "FIRE"}},
    {"ENCHANT AXE WITH LIGHT", "enchant", {.target = "AXE", .tool = "LIGHTNING"}},
    {"LIGHTNING ENCH AXE", "enchant", {.target = "AXE", .tool = "LIGHTNING"}},
    {"WATER ENCHA OLD AXE", "enchant", {.target = "OLD AXE", .tool = "WATER"}},
    {"ENCHAN EARTH RUSTY AXE", "enchant", {.target = "RUSTY AXE", .tool = "EARTH"}},
    {"EARTH ENCHANT", "enchant", {.tool = "EARTH"}},
    {"ENCHANT FIRE", "enchant", {.tool = "FIRE"}},
    {"ENCHANT WITH WATER", "enchant", {.tool = "WATER"}},
    {"ENCHANT OLD AXE WITH FIRE AND WATER", "enchant", {.target = "OLD AXE"}},
    {"ENCHANT AXE WITH", "enchant", {.target = "AXE"}},
    {"ENCHANT AXE WITH STONE", "enchant", {.target = "AXE"}},
    {"ENCHANT AXE FIRE", "enchant", {.target = "AXE FIRE"}},
    {"ENCHANT AXE WITH WITH FIRE", "enchant", {.target = "AXE"}},
    {"TAKE ENCH", "take", {.target = "ENCH"}},
    {"STONE ENCHANT AXE", "unknown", {.target = "STONE ENCHANT AXE"}},
    {"FIRE WATER ENCHANT AXE", "unknown", {.target = "FIRE WATER ENCHANT AXE"}},
    {"ENCHANTMENT", "unknown", {.target = "ENCHANTMENT"}},
    {"fire enchant axe", "enchant", {.target = "AXE", .tool = "FIRE"}},

    // Carrying.
    {"TAKE", "take", {.target = ""}},
    {"TAKE RUSTY KEY", "take", {.target = "RUSTY KEY"}},
    {"TAKE GEM FROM CHEST 2", "take", {.target = "GEM", .source = "CHEST 2"}},
    {"DROP", "drop", {.target = ""}},
    {"DROP SWORD", "drop", {.target = "SWORD"}},
    {"PUT SWORD IN BAG", "put", {.target = "SWORD", .source = "BAG"}},
    {"PUT OLD SWORD INTO STONE CHEST", "put", {.target = "OLD SWORD", .source = "STONE CHEST"}},
    {"PUT SWORD", "unknown", {.target = "PUT SWORD"}},
    {"PUT OUT", "unknown", {.target = "PUT OUT"}},
    {"PUT OUT TORCH", "extinguish", {.target = "TORCH"}},

    // Containers and barriers.
    {"OPEN", "open", {.target = ""}},
    {"OPEN CHEST", "open", {.target = "CHEST"}},
    {"CLOSE", "close", {.target = ""}},
    {"CLOSE DOOR", "close", {.target = "DOOR"}},
    {"BREAK", "break", {.target = ""}},
    {"SMASH CRATE 2", "break", {.target = "CRATE 2"}},
    {"UNLOCK", "unlock"},
    {"UNLOCK DOOR", "unlock", {.target = "DOOR"}},
    {"UNLOCK IRON DOOR WITH IRON KEY", "unlock", {.target = "IRON DOOR", .tool = "IRON KEY"}},
    {"BURN", "burn"},
    {"BRN WEB", "burn", {.target = "WEB"}},
    {"BURN WEB WITH TORCH", "burn", {.target = "WEB", .tool = "TORCH"}},
    {"BAG", "bag"},
    {"BAG SWORD", "unknown", {.target = "BAG SWORD"}},

    // Equipment.
    {"EQUIP", "equip", {.target = ""}},
    {"EQUIP SWORD", "equip", {.target = "SWORD"}},
    {"EQUIP LEFT", "equip", {.source = "LEFT"}},
    {"EQUIP L", "equip", {.source = "LEFT"}},
    {"EQUIP LEFT HAND", "equip", {.source = "LEFT"}},
    {"EQUIP RIGHT", "equip", {.source = "RIGHT"}},
    {"EQUIP R", "equip", {.source = "RIGHT"}},
    {"EQUIP RIGHT HAND", "equip", {.source = "RIGHT"}},
    {"EQUIP SWORD IN LEFT HAND", "equip", {.target = "SWORD", .source = "LEFT"}},
    {"EQUIP SWORD IN RIGHT HAND", "equip", {.target = "SWORD", .source = "RIGHT"}},
    {"EQUIP SWORD LEFT HAND", "equip", {.target = "SWORD", .source = "LEFT"}},
    {"EQUIP SWORD RIGHT HAND", "equip", {.target = "SWORD", .source = "RIGHT"}},
    {"EQUIP OLD SWORD LEFT", "equip", {.target = "OLD SWORD", .source = "LEFT"}},
    {"EQUIP SWORD RIGHT", "equip", {.target = "SWORD", .source = "RIGHT"}},
    {"EQUIP SWORD L", "equip", {.target = "SWORD", .source = "LEFT"}},
    {"EQUIP SWORD R", "equip", {.target = "SWORD", .source = "RIGHT"}},
    {"EQUIP L-HAND", "equip", {.target = "L-HAND"}},
    {"EQUIP R-HAND", "equip", {.target = "R-HAND"}},
    {"UNEQUIP", "unequip"},
    {"UNEQUIP HELM", "unequip", {.target = "HELM"}},
    {"UNEQUIP LEFT", "unequip", {.source = "LEFT"}},
    {"UNEQUIP L", "unequip", {.source = "LEFT"}},
    {"UNEQUIP LEFT HAND", "unequip", {.source = "LEFT"}},
    {"UNEQUIP L-HAND", "unequip", {.source = "LEFT"}},
    {"UNEQUIP RIGHT", "unequip", {.source = "RIGHT"}},
    {"UNEQUIP R", "unequip", {.source = "RIGHT"}},
    {"UNEQUIP RIGHT HAND", "unequip", {.source = "RIGHT"}},
    {"UNEQUIP R-HAND", "unequip", {.source = "RIGHT"}},

    // The torch.
    {"LIGHT", "light", {.target = ""}},
    {"LIGHT TORCH", "light", {.target = "TORCH"}},
    {"OIL", "oil", {.target = ""}},
    {"OIL TORCH", "oil", {.target = "TORCH"}},
    {"EXTINGUISH", "extinguish", {.target = ""}},
    {"QUENCH LANTERN", "extinguish", {.target = "LANTERN"}},
    {"DOUSE FLAMES", "extinguish", {.target = "FLAMES"}},
    {"SMOTHER FIRE", "extinguish", {.target = "FIRE"}},
    {"STOP", "extinguish", {.target = ""}},
    {"END", "extinguish", {.target = ""}},

    // Using items.
    {"USE", "use", {.target = ""}},
    {"USE POTION", "use", {.target = "POTION"}},
    {"USE WHET ON AXE", "use_on", {.target = "AXE", .tool = "WHETSTONE"}},
    {"USE OIL FLASK ON TORCH", "use_on", {.target = "TORCH", .tool = "OIL FLASK"}},
    {"USE WHETS ON AXE", "use_on", {.target = "AXE", .tool = "WHETS"}},
    // SOCKET: an element stands for its whetstone (LIGHT is LIGHTNING); INTO or ON, HAND optional.
    {"SOCKET FIRE INTO LEFT", "socket", {.target = "LEFT", .source = "LEFT", .tool = "FIRE"}},
    {"SOCKET LIGHT ON RIGHT HAND",
     "socket",
     {.target = "RIGHT HAND", .source = "RIGHT", .tool = "LIGHTNING"}},
    {"SOCKET WHETSTONE INTO L", "socket", {.target = "L", .source = "LEFT", .tool = "WHETSTONE"}},
    {"SOCKET WHETSTONE FIRE INTO R-HAND",
     "socket",
     {.target = "R-HAND", .source = "RIGHT", .tool = "WHETSTONE FIRE"}},
    {"SOC EARTH INTO LEFT HAND",
     "socket",
     {.target = "LEFT HAND", .source = "LEFT", .tool = "EARTH"}},
    {"SOCKET FIRE INTO AXE", "socket", {.target = "AXE", .tool = "FIRE"}},
    {"SOCKET FIRE", "socket", {.tool = "FIRE"}},
    {"SOCKET INTO LEFT", "socket", {.target = "LEFT", .source = "LEFT"}},
    {"SOCKET", "socket"},
    {"SHARPEN", "sharpen"},
    {"SHARPEN AXE", "sharpen", {.target = "AXE"}},
    {"WHET AXE", "sharpen", {.target = "AXE"}},

    // Vendors.
    {"SHOP", "wares"},
    {"WARES", "wares"},
    {"SHOP SWORD", "unknown", {.target = "SHOP SWORD"}},
    {"CHAT", "talk"},
    {"CONVERSE WITH MERCHANT", "talk", {.target = "MERCHANT"}},
    {"SPEAK TO THE MERCHANT", "talk", {.target = "MERCHANT"}},
    {"GREET THE OLD MERCHANT", "talk", {.target = "OLD MERCHANT"}},
    {"TALK AT THE STALL", "talk", {.target = "STALL"}},
    {"ADDRESS WITH THE HERMIT", "talk", {.target = "HERMIT"}},
    {"TALK TO", "talk", {.target = "TO"}},
    {"TALK TO THE THE HERMIT", "talk", {.target = "THE HERMIT"}},
    {"ASK", "ask"},
    {"ASK AT MERCHANT", "ask", {.target = "MERCHANT"}},
    {"ASK ABOUT SWORD", "ask", {.target = "ABOUT SWORD"}},
    {"GIVE", "give"},
    {"GIVE GEM", "give", {.target = "GEM"}},
    {"GIVE RED GEM TO OLD MERCHANT", "give", {.target = "RED GEM", .source = "OLD MERCHANT"}},
    {"BUY", "buy", {.target = ""}},
    {"BUY ROPE", "buy", {.target = "ROPE"}},
    {"BUY ROPE FROM MERCHANT", "buy", {.target = "ROPE", .source = "MERCHANT"}},

    // Screens, quitting and the finale's answer.
    {"INVENTORY", "inventory"},
    {"INV", "inventory"},
    {"INV SWORD", "unknown", {.target = "INV SWORD"}},
    {"STAT", "status"},
    {"STATUS", "status"},
    {"HELP", "help"},
    {"HELP MOVE", "help", {.target = "MOVE"}},
    {"QUIT", "quit"},
    {"QUIT NOW", "unknown", {.target = "QUIT NOW"}},
    {"YES", "finale_choice", {.target = "YES"}},
    {"Y", "finale_choice", {.target = "YES"}},
    {"NO", "finale_choice", {.target = "NO"}},
    {"yes", "finale_choice", {.target = "YES"}},
    {"YES PLEASE", "unknown", {.target = "YES PLEASE"}},
};
// clang-format on

std::optional<std::string> owned(Phrase phrase) {
    // Gives the expected phrase the optional<string> type of Command's fields. Absent stays absent
    // and an empty view becomes an empty string, so EXPECT_EQ separates OPEN (target "") from
    // UNLOCK (no target).
    if (!phrase) return std::nullopt;
    return std::string(*phrase);
}

// One test instance runs for each FORMS row.
class ParseCommandForms : public ::testing::TestWithParam<Form> {};

TEST_P(ParseCommandForms, GivesVerbAndPhrases) {
    const Form& form = GetParam();
    const Command command = parse_command(form.typed);
    // Blank lines give "empty", and lines with no recognised verb give "unknown" with the whole
    // normalised line as target, as in "PLUGH THE LAMP" from "  plugh   the  lamp ".
    EXPECT_EQ(command.verb, form.verb);
    // Each phrase must match exactly, so a phrase the parser adds or drops fails the row even when
    // the verb is right.
    EXPECT_EQ(command.target, owned(form.phrases.target));
    EXPECT_EQ(command.source, owned(form.phrases.source));
    EXPECT_EQ(command.tool, owned(form.phrases.tool));
    // Directions are lower-cased while targets are upper-cased. "go to İzmir" shows that the two
    // need not mirror each other: the lower-case form of İ is i followed by a combining dot, two
    // code points.
    EXPECT_EQ(command.direction, owned(form.phrases.direction));
    // raw keeps the line exactly as typed, spaces and case included.
    EXPECT_EQ(command.raw, form.typed);
}

// The rows settle the rule for abbreviations: at least three letters, an exact word first, and one
// meaning among the words they begin. NORTHE begins only NORTHEAST, so it gives ne. NORT begins
// NORTH, NORTHEAST and NORTHWEST, which have different meanings, so it gives unknown. OU has only
// two letters, and NORTHERN is longer than any word it could shorten.
INSTANTIATE_TEST_SUITE_P(CommandLanguage, ParseCommandForms, ::testing::ValuesIn(FORMS));

// Verbs the forms above cannot show, because their lines are read through fixed phrases or
// tables of their own before the verb table is consulted.
TEST(SplitVerb, NamesTheVerbOfEveryWord) {
    struct Case {
        std::string_view text;
        // Absent when the first word names no verb, as with FOO or the ambiguous STA.
        Phrase verb;
        // The rest of the line after the first word, whether or not that word was a verb.
        std::string_view body;
    };
    // split_verb still names the verb of words such as PRAY, SWAP or TURN, whose whole lines
    // otherwise go through the fixed phrases. TURN alone, for one, parses as unknown, because the
    // fixed phrase needs TURN OFF TORCH. STA gets no verb here, but its word is still split off
    // from RUSTY KEY.
    constexpr Case cases[] = {
        {"PRAY", "save", ""},
        {"KNEEL", "save", ""},
        {"RECORD", "save", ""},
        {"CLEANSE", "save", ""},
        {"SAVE", "save", ""},
        {"DIARY", "save", ""},
        {"LOAD", "load", ""},
        {"CONTINUE", "load", ""},
        {"RESUME", "load", ""},
        {"START", "start", ""},
        {"SWAP", "swap_hands", ""},
        {"TURN", "turn", ""},
        {"ASCEND", "ascend", ""},
        {"DESCEND", "descend", ""},
        {"ENCHANT", "enchant", ""},
        {"ENC", "enchant", ""},
        {"TAKE RUSTY KEY", "take", "RUSTY KEY"},
        {"STA RUSTY KEY", std::nullopt, "RUSTY KEY"},
        {"FOO", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The current text is added to any failure inside the loop.
        SCOPED_TRACE(c.text);
        const VerbSplit split = split_verb(c.text);
        EXPECT_EQ(split.verb, c.verb);
        EXPECT_EQ(split.body, c.body);
    }
}

TEST(ResolveKeyword, ExactWordWinsAndAbbreviationsNeedOneMeaning) {
    // The two long words share one meaning, so a prefix of both can still resolve.
    constexpr Keyword table[] = {
        {"ABC", "short"},
        {"ABCDE", "long"},
        {"ABCDF", "long"},
        {"ÉPÉE", "accented"},
    };
    struct Case {
        std::string_view word;
        Phrase meaning;
    };
    constexpr Case cases[] = {
        {"ABC", "short"},       // a word of the table, although longer words begin with it
        {"ABCD", "long"},       // two words, one meaning
        {" abcd ", "long"},     // upper-cased and trimmed first
        {"ABCDE", "long"},      //
        {"AB", std::nullopt},   // too short to shorten anything
        {"ÉP", std::nullopt},   // two characters, although more than two bytes
        {"ÉPÉ", "accented"},    //
        {"épé", "accented"},    //
        {"ABX", std::nullopt},  // begins no word
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // resolve_keyword upper-cases and trims the word, then tries an exact match before
        // prefixes of three characters or more, counted as characters, not bytes.
        EXPECT_EQ(resolve_keyword(c.word, table), c.meaning);
    }

    // ABC begins both words, and they mean different things, so no meaning is chosen. ABCD above
    // resolves because both of its words mean "long".
    constexpr Keyword disagreeing[] = {{"ABCD", "one"}, {"ABCE", "two"}};
    EXPECT_EQ(resolve_keyword("ABC", disagreeing), std::nullopt);
}

// Whatever bytes arrive, the parser answers, and nothing it produces may carry ill-formed UTF-8
// on to the save file.
TEST(ParseCommand, AnyBytesGiveACommandOfWellFormedText) {
    // Words that steer the parser into its branches (IN, WITH, AT, LEFT, R-HAND, ENC and FIRE, GO
    // and TO) are mixed with accented letters, a no-break space, and byte fragments that are not
    // well-formed UTF-8 alone or where they meet other pieces. The NUL piece needs an explicit
    // length, since a view built from the literal alone would stop at the NUL and be empty.
    constexpr std::string_view pieces[] = {" ",
                                           "\t",
                                           "TAKE",
                                           "look",
                                           " IN ",
                                           " WITH ",
                                           "LEFT",
                                           "HAND",
                                           "ENC",
                                           "FIRE",
                                           "é",
                                           "ß",
                                           "\xFF",
                                           "\xC3",
                                           "\xE2\x82",
                                           "\x80",
                                           "\xED\xA0\x80",
                                           std::string_view("\0", 1),
                                           "2",
                                           " AT ",
                                           "R-HAND",
                                           "GO",
                                           "TO ",
                                           "\u00A0"};
    // A fixed seed makes the 3000 lines the same on every run, so any failure reproduces, and
    // SCOPED_TRACE prints the line that failed.
    std::mt19937 draw(20240611);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    // Zero to eight pieces, so the empty line is among the cases.
    std::uniform_int_distribution<int> length(0, 8);
    for (int line = 0; line < 3000; ++line) {
        std::string typed;
        for (int n = length(draw); n > 0; --n)
            typed += pieces[piece(draw)];
        SCOPED_TRACE(typed);
        const Command command = parse_command(typed);
        // Even an empty or garbled line gets a verb, at worst "empty" or "unknown".
        EXPECT_FALSE(command.verb.empty());
        // raw keeps the bytes as typed, even ill-formed ones. The phrases checked below are what
        // must hold well-formed text.
        EXPECT_EQ(command.raw, typed);
        // Pointers to the four fields, so the loop looks at them without copying.
        for (const std::optional<std::string>* phrase :
             {&command.target, &command.source, &command.tool, &command.direction}) {
            // Absent phrases carry no text to check.
            if (*phrase) {
                EXPECT_TRUE(text::is_valid_utf8(**phrase));
            }
        }
    }
}

// The dispatcher keeps one row per verb of command_verbs(), so the list must hold every verb a
// line can give and nothing else: each alias word with bodies that reach every form, the fixed
// phrases and the directions give exactly the listed verbs.
TEST(CommandVerbs, AreExactlyTheVerbsLinesGive) {
    // Lines that no alias word with a body can give: the blank line for "empty", an unknown word,
    // the ASC and DESC abbreviations, and an element word placed before ENCHANT.
    std::vector<std::string> lines = {"", "XYZZY", "ASC", "DESC", "FIRE ENCHANT AXE"};
    // Each body is chosen to reach a form whose verb differs from the alias's plain verb: IN X for
    // look_in, X ON Y for use_on, WARES after LOOK, UP and DOWN for climbing, X IN Y for put, and
    // so on.
    constexpr std::string_view bodies[] = {"",        " X",      " IN X", " OUT X",
                                           " X ON Y", " UP",     " DOWN", " WARES",
                                           " X IN Y", " X AT Y", " ROOM", " LEFT"};
    // Every alias word is tried with every body, even where the pair makes no sense, so any verb a
    // combination can give has to be listed.
    for (const Keyword& alias : VERB_ALIASES)
        for (const std::string_view body : bodies)
            lines.push_back(std::string(alias.word) + std::string(body));
    for (const FixedPhrase& fixed : FIXED_PHRASES)
        lines.emplace_back(fixed.phrase);
    for (const Keyword& direction : DIRECTIONS)
        lines.emplace_back(direction.word);

    // The list that the dispatcher has one row for each of.
    const std::vector<std::string_view> listed = command_verbs();
    std::vector<std::string> given;
    for (const std::string& line : lines) {
        const std::string verb = parse_command(line).verb;
        // Every verb a line gives must be in the list.
        EXPECT_NE(std::find(listed.begin(), listed.end(), verb), listed.end())
            << line << " gives the unlisted verb " << verb;
        // Collects each distinct verb once, for the reverse check.
        if (std::find(given.begin(), given.end(), verb) == given.end()) given.push_back(verb);
    }
    // Every listed verb must come from at least one line, so the list holds no verb that nothing
    // can give.
    for (const std::string_view verb : listed)
        EXPECT_NE(std::find(given.begin(), given.end(), verb), given.end())
            << verb << " is listed but no line gives it";
}

}  // namespace
}  // namespace korven::parser
