/*
 * Builds a Game from shared content tables. It makes the player from the settings' player and
 * starting-equipment sections, then the world, then adjusts the start state. A second constructor,
 * reached through at_title, makes a title-menu game with no world. The free helpers draw random
 * numbers from the game's own generator when one is set, else from the process-wide one. They also
 * read integer settings.
 */
#include "engine/world/game.h"

#include <algorithm>

#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/world/room_state.h"

namespace korven::world {
namespace {

using content::find_member;
using content::int_member;

const Json& section_of(const Json& settings, std::string_view name) {
    // A missing or non-object section reads as this shared empty object, so every field read from
    // it takes its default.
    static const Json kEmpty = Json::object();
    const Json* part = find_member(settings, name);
    return part != nullptr && part->is_object() ? *part : kEmpty;
}

std::string text_field(const Json& section, std::string_view key, std::string_view fallback) {
    const Json* v = find_member(section, key);
    // A present value of any type is turned into text; only a missing key uses the fallback.
    return v != nullptr ? content::plain_text(*v) : std::string(fallback);
}

}  // namespace

Player player_from_settings(const Json& settings) {
    namespace d = content::player_default;
    namespace key = content::player_key;
    namespace slot = content::equipment_slot;
    const Json& p = section_of(settings, content::settings_key::player);
    const Json& equipment = section_of(settings, content::settings_key::starting_equipment);
    Player player;
    player.name = text_field(p, key::name, d::name);
    player.max_hp = int_member(p, key::max_hp, d::max_hp);
    // Starting hp defaults to max hp and is capped at it, so a max of 20 with a starting value of
    // 30 gives 20.
    player.hp = std::min(int_member(p, key::starting_hp, player.max_hp), player.max_hp);
    player.atk = int_member(p, key::attack, d::attack);
    player.def_ = int_member(p, key::defense, d::defense);
    player.spd = int_member(p, key::speed, d::speed);
    player.gold = int_member(p, key::starting_gold, d::starting_gold);
    content::StartingPlace start = content::starting_place(settings);
    player.floor_id = std::move(start.floor_id);
    player.room_id = std::move(start.room_id);
    player.eq_l = content::optional_text(equipment, slot::left_hand);
    player.eq_r = content::optional_text(equipment, slot::right_hand);
    player.head = content::optional_text(equipment, slot::head);
    player.body = content::optional_text(equipment, slot::body);
    player.acc = content::optional_text(equipment, slot::accessory);
    return player;
}

Game::Game(std::shared_ptr<const content::ContentTables> tables)
    : content(std::move(tables)),
      settings(content->SETTINGS),
      player(player_from_settings(settings)),
      world(build_world(*content, settings)) {
    // A two-handed starting weapon named for one hand is gripped with both, as EQUIP grips it.
    for (std::optional<std::string>* hand : {&player.eq_l, &player.eq_r})
        if (*hand && content->item_or_undefined(**hand).hands == content::HandRule::Both)
            player.eq_l = player.eq_r = **hand;
    // The starting room is marked visited only when the start place names a room that exists.
    if (Room* start = world.find_room(player.floor_id, player.room_id))
        RoomState(*start).set_visited();
}

// Player and world are default-constructed here, and the session starts at the menu.
Game::Game(std::shared_ptr<const content::ContentTables> tables, NoWorld)
    : content(std::move(tables)), settings(content->SETTINGS), session_state(SessionState::Menu) {}

Game Game::at_title(std::shared_ptr<const content::ContentTables> tables) {
    return Game(std::move(tables), NoWorld{});
}

int randint(Game& game, int low, int high) {
    // Draws from game.rng when it is set, otherwise from the process-wide generator.
    Rng& source = game.rng != nullptr ? *game.rng : process_rng();
    return source.randint(low, high);
}

bool chance(Game& game, int percent) {
    // Rolls from 1 to 100 and succeeds when the roll is at most percent, so a percent of 0 or
    // below never succeeds.
    return randint(game, 1, 100) <= percent;
}

int game_setting(const Game& game, std::string_view section, std::string_view field, int fallback) {
    return content::game_setting(game.settings, section, field, fallback);
}

int game_setting(const Game& game, const content::IntSetting& key) {
    return content::game_setting(game.settings, key);
}

}  // namespace korven::world
