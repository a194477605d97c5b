/*
 * Keeps the player's statuses as a JSON object mapping each name to {damage, duration}, and gives
 * each known name its behaviour from a fixed rule table. Unknown names fall back to a rule that
 * only runs out. apply_player_status gives statuses, and tick_player_statuses_after_action deals
 * their damage and counts them down after each time-spending action. STUN and BIND are removed
 * whole when they hold back a command. player_statuses first turns a non-object map into an empty
 * object, so the later steps can index it.
 */
#include "engine/combat/player_status.h"

#include <algorithm>
#include <array>

#include "engine/content/json_fields.h"
#include "engine/world/game_over.h"

namespace korven::combat {
namespace {

// How a tick shows a status's damage.
enum class TickDamage { None, Bleed, Deals };

// One row per named status; rule_of finds a row by scanning the table for its name.
struct PlayerStatusRule {
    std::string_view name;
    std::string_view given_line;  // empty: the status is given silently
    TickDamage damage;
    bool lasts_until_cured;       // no duration; cured by an item or cleared at an altar
    bool resists_renewal;         // a running one can be neither renewed nor lengthened
    std::string_view holds_line;  // the line when it holds back a command; empty: never
};

constexpr std::array<PlayerStatusRule, 5> PLAYER_STATUS_RULES = {{
    {"BLEED", "YOU BLEED.", TickDamage::Bleed, true, false, ""},
    {"POISON", "YOU ARE POISONED.", TickDamage::Deals, true, false, ""},
    {"BURN", "YOU BURN.", TickDamage::Deals, false, false, ""},
    {"STUN", "YOU ARE STUNNED.", TickDamage::None, false, true, "STUN HOLDS YOU FAST."},
    {"BIND", "YOU ARE BOUND.", TickDamage::None, false, true, "BIND HOLDS YOUR ARMS."},
}};

// Any other name only runs out.
constexpr PlayerStatusRule OTHER_STATUS = {"", "", TickDamage::None, false, false, ""};

// The name must match exactly, case included; a name not in the table gets OTHER_STATUS.
const PlayerStatusRule& rule_of(std::string_view status) {
    for (const PlayerStatusRule& rule : PLAYER_STATUS_RULES)
        if (rule.name == status) return rule;
    return OTHER_STATUS;
}

// A non-object entry counts as absent. A cure-only status counts while its entry exists; any other
// needs a duration above 0, so an entry whose duration reads 0 is treated as gone.
bool has_status(const Json& statuses, std::string_view status) {
    if (!statuses.is_object()) return false;
    const Json* entry = content::find_member(statuses, status);
    if (entry == nullptr || !entry->is_object()) return false;
    return rule_of(status).lasts_until_cured ||
           content::as_int(content::find_member(*entry, "duration")) > 0;
}

std::vector<std::string> consume_block(world::Game& game, std::string_view status) {
    if (!has_player_status(game, status)) return {};
    player_statuses(game).erase(std::string(status));
    // The hold line comes first and then the end line, for example "STUN HOLDS YOU FAST." then
    // "STUN ENDS.".
    return {std::string(rule_of(status).holds_line), std::string(status) + " ENDS."};
}

}  // namespace

std::vector<std::string_view> player_status_names() {
    std::vector<std::string_view> names;
    for (const PlayerStatusRule& rule : PLAYER_STATUS_RULES)
        names.push_back(rule.name);
    return names;
}

Json& player_statuses(world::Game& game) {
    Json& statuses = game.player.statuses;
    // Any non-object value is replaced by an empty object, and its contents are discarded.
    if (!statuses.is_object()) statuses = Json::object();
    return statuses;
}

bool has_player_status(const world::Game& game, std::string_view status) {
    return has_status(game.player.statuses, status);
}

std::optional<std::string> apply_player_status(world::Game& game, std::string_view status,
                                               int duration, int damage) {
    const PlayerStatusRule& rule = rule_of(status);
    Json& statuses = player_statuses(game);
    // Only STUN and BIND resist renewal; a running one is left untouched, and the refusal line is
    // answered instead of the given line.
    if (rule.resists_renewal && has_status(statuses, status))
        return "YOU RESIST THE RENEWED " + std::string(status) + ".";
    Json entry = {{"damage", std::max(0, damage)}};
    // The duration is raised to at least 1, so a duration of 0 still lasts one tick; the damage is
    // clamped at 0 above.
    if (!rule.lasts_until_cured) entry["duration"] = std::max(1, duration);
    statuses[std::string(status)] = std::move(entry);
    if (rule.given_line.empty()) return std::nullopt;
    return std::string(rule.given_line);
}

std::vector<std::string> tick_player_statuses_after_action(world::Game& game) {
    std::vector<std::string> lines;
    Json& statuses = player_statuses(game);
    std::vector<std::string> ended;
    // Statuses are walked in the map's own order. Ended names are erased only after the loop, so
    // the map is not changed while it is being walked.
    for (auto& [name, entry] : statuses.items()) {
        if (!entry.is_object()) continue;
        const PlayerStatusRule& rule = rule_of(name);
        if (rule.damage != TickDamage::None) {
            const int damage = std::max(0, content::as_int(content::find_member(entry, "damage")));
            if (damage > 0) {
                // Hit points are clamped at 0.
                game.player.hp = std::max(0, game.player.hp - damage);
                lines.push_back(rule.damage == TickDamage::Bleed
                                    ? "YOU BLEED FOR " + std::to_string(damage) + "."
                                    : name + " DEALS " + std::to_string(damage) + " DAMAGE.");
            }
        }
        if (rule.lasts_until_cured) continue;
        // Worked: duration 2 leaves 1, which is stored; duration 1 leaves 0, so the status ends
        // with "BURN ENDS.". A status deals its damage in the same tick in which it ends.
        const int left = content::as_int(content::find_member(entry, "duration")) - 1;
        if (left > 0) {
            entry["duration"] = left;
        } else {
            ended.push_back(name);
            lines.push_back(name + " ENDS.");
        }
    }
    for (const std::string& name : ended)
        statuses.erase(name);
    // Death is checked once, after every status has dealt its damage, so all damage lines come
    // before the game-over lines.
    if (game.player.hp <= 0) {
        const std::vector<std::string> over = world::enter_game_over(game);
        lines.insert(lines.end(), over.begin(), over.end());
    }
    return lines;
}

std::vector<std::string> consume_player_action_block(world::Game& game) {
    return consume_block(game, "STUN");
}

std::vector<std::string> consume_player_bind_block(world::Game& game) {
    return consume_block(game, "BIND");
}

}  // namespace korven::combat
