/*
 * Turns the player's typed words into combat choices: the living enemy a phrase names, the hand
 * and held item that strike for a tool phrase, the element an attack carries and an enemy's
 * resistance value. resolve_enemy_target tries its forms in a fixed order and returns at the first
 * that applies, using small_number, troop_phrase and the name matchers as helpers. The strike and
 * throw commands call these before any time passes.
 */
#include "engine/combat/targeting.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/text/words.h"
#include "engine/world/name_resolution.h"

namespace korven::combat {
namespace {

using world::Combatant;

// The number a run of digits writes, or none when it is too large to name any enemy.
std::optional<size_t> small_number(std::string_view digits) {
    // Leading zeros are dropped but one digit is kept, so 0003 reads 3 and 000 reads 0. More than
    // six digits gives none, which also keeps the sum well inside size_t.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    size_t n = 0;
    for (char digit : digits)
        n = n * 10 + static_cast<size_t>(digit - '0');
    return n;
}

// The label, which carries the troop number, is matched only when asked; the troop branch leaves
// it out so that only the kind words are compared.
bool names_enemy(std::string_view phrase, const Combatant& enemy, bool with_label) {
    return world::phrase_matches_name(phrase, enemy.name()) ||
           world::phrase_matches_name(phrase, enemy.display_name()) ||
           (with_label && world::phrase_matches_name(phrase, enemy.label()));
}

bool equals_enemy(std::string_view phrase, const Combatant& enemy) {
    return phrase == enemy.name() || phrase == enemy.display_name() || phrase == enemy.label();
}

std::string join(const std::vector<std::string_view>& words, size_t from, size_t to) {
    std::string joined;
    for (size_t i = from; i < to; ++i) {
        if (!joined.empty()) joined += ' ';
        joined += words[i];
    }
    return joined;
}

// "BAT 2" or "2 BAT": the troop number and the kind phrase, when the phrase has that form.
struct TroopPhrase {
    std::string number;
    std::string kind;
};
// A leading number wins over a trailing one, so 2 BAT 3 is troop 2 of kind BAT 3; a single word is
// never a troop phrase.
std::optional<TroopPhrase> troop_phrase(std::string_view phrase) {
    const std::vector<std::string_view> words = text::split_words(phrase);
    if (words.size() < 2) return std::nullopt;
    if (text::is_all_digits(words.front()))
        return TroopPhrase{std::string(words.front()), join(words, 1, words.size())};
    if (text::is_all_digits(words.back()))
        return TroopPhrase{std::string(words.back()), join(words, 0, words.size() - 1)};
    return std::nullopt;
}

EnemyTarget single_or_ambiguous(const std::vector<Combatant>& matches) {
    if (matches.size() == 1) return {matches.front(), false};
    return {std::nullopt, matches.size() > 1};
}

}  // namespace

EnemyTarget resolve_enemy_target(world::Game& game, std::string_view typed) {
    std::vector<Combatant> living = world::living_enemies(game);
    const std::string phrase = text::upper(text::trim(typed));
    // An empty phrase names the lone living enemy; with several it is ambiguous, and with none it
    // names nothing.
    if (phrase.empty()) {
        if (living.size() == 1) return {living.front(), false};
        return {std::nullopt, living.size() > 1};
    }

    if (text::is_all_digits(phrase)) {
        const std::optional<size_t> n = small_number(phrase);
        // A number of 0 or past the living count names nothing and is not ambiguous: with three
        // living, 4 fails and 2 picks the second.
        if (!n || *n < 1 || *n > living.size()) return {};
        return {living[*n - 1], false};
    }

    if (std::optional<TroopPhrase> troop = troop_phrase(phrase)) {
        std::vector<Combatant> matches;
        if (std::optional<size_t> n = small_number(troop->number)) {
            // The suffix carries its space and the normalized number, so BAT 02 finds the label
            // BAT 2, while troop 2 never matches BAT 12.
            const std::string suffix = " " + std::to_string(*n);
            for (const Combatant& enemy : living) {
                const std::string label = enemy.label();
                if (label.size() > suffix.size() && label.ends_with(suffix) &&
                    names_enemy(troop->kind, enemy, false))
                    matches.push_back(enemy);
            }
        }
        // A troop phrase answers here even with no match; it never falls back to plain names.
        return single_or_ambiguous(matches);
    }

    std::vector<Combatant> exact;
    for (const Combatant& enemy : living)
        if (equals_enemy(phrase, enemy)) exact.push_back(enemy);
    // Exact matches win only when there is one. Otherwise partial matching runs, and ambiguity is
    // reported when either pass found several.
    if (exact.size() == 1) return {exact.front(), false};

    std::vector<Combatant> partial;
    for (const Combatant& enemy : living)
        if (names_enemy(phrase, enemy, true)) partial.push_back(enemy);
    if (partial.size() == 1) return {partial.front(), false};
    return {std::nullopt, exact.size() > 1 || partial.size() > 1};
}

StrikingHand equipped_hand_for_tool(const world::Game& game, std::string_view tool,
                                    std::optional<world::Hand> explicit_hand) {
    using world::Hand;
    const world::Player& player = game.player;
    // A named hand wins over the tool phrase and may hold nothing, which makes a fist strike.
    if (explicit_hand) return {explicit_hand, world::hand_place(player, *explicit_hand)};

    const std::string phrase = text::upper(text::trim(tool));
    if (!phrase.empty()) {
        constexpr std::array<std::string_view, 5> BARE = {"FIST", "FISTS", "HAND", "HANDS",
                                                          "UNARMED"};
        // A bare-hand word takes the first empty hand, left before right; with both hands full,
        // nothing strikes.
        if (std::find(BARE.begin(), BARE.end(), phrase) != BARE.end()) {
            for (Hand hand : {Hand::Left, Hand::Right})
                if (!world::hand_place(player, hand)) return {hand, std::nullopt};
            return {};
        }
        std::vector<StrikingHand> matches;
        for (Hand hand : {Hand::Left, Hand::Right}) {
            const std::optional<std::string>& held = world::hand_place(player, hand);
            if (held && world::phrase_matches_name(phrase, *held)) matches.push_back({hand, held});
        }
        // One id in both hands: a two-handed weapon, or two copies of one weapon; either way
        // the left hand strikes with it.
        if (matches.size() == 2 && matches[0].item == matches[1].item) return matches[0];
        if (matches.size() == 1) return matches.front();
        return {};
    }

    // With no tool named, the left hand's item comes first, then the right's, and with both hands
    // empty the left fist.
    if (player.eq_l) return {Hand::Left, player.eq_l};
    if (player.eq_r) return {Hand::Right, player.eq_r};
    return {Hand::Left, std::nullopt};
}

std::optional<std::string> attack_element(const world::Game& game,
                                          const std::optional<std::string>& weapon,
                                          std::optional<world::Hand> hand) {
    const world::Player& player = game.player;
    if (weapon) {
        const std::string& own = game.tables().item_or_undefined(*weapon).element;
        if (!own.empty()) return own;
        // An enchantment counts only on the weapon it was put on, and only while hits remain. A
        // blank enchantment element returns none without trying the hand socket.
        if (player.enchanted_weapon == weapon && player.enchanted_hits_left > 0) {
            const std::string element = text::upper(player.enchanted_element.value_or(""));
            if (element.empty()) return std::nullopt;
            return element;
        }
    }
    // A weapon with no element and no live enchantment falls through to the striking hand's
    // socket.
    if (!hand) return std::nullopt;
    const std::string side(world::hand_name(*hand));
    if (content::as_int(content::find_member(player.hand_element_hits, side)) <= 0)
        return std::nullopt;
    const Json* socket = content::find_member(player.hand_elements, side);
    if (socket == nullptr || !socket->is_string()) return std::nullopt;
    const std::string element = text::upper(socket->get<std::string>());
    for (std::string_view known : content::ELEMENTS)
        if (element == known) return element;
    return std::nullopt;
}

int enemy_resistance(const world::Game& game, const world::Combatant& combatant,
                     std::string_view field) {
    const std::optional<content::EnemyResistance>& resistance =
        world::enemy_def(game.tables(), combatant).resistance;
    return resistance ? resistance->value(field) : 0;
}

}  // namespace korven::combat
