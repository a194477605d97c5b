// Authored names a player cannot type: each is tried through the real parser and the real name
// resolution, so the answer is the game's own.
#include <string>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/explore/movement.h"
#include "engine/parser/command_parser.h"
#include "engine/text/case.h"
#include "engine/world/game.h"
#include "engine/world/name_resolution.h"
#include "tools/check/warnings.h"

namespace korven::tools {
namespace {

using content::find_member;
using content::plain_text;
using Path = content::JsonPositions;

// What a typed line moves through in this room, if it is a movement command at all.
std::optional<std::string> typed_route(const world::Room& room, const std::string& line) {
    // Parses the line as the game does. A go command's direction is resolved against the room's
    // passages, and a direction that no passage claims is returned unchanged.
    const parser::Command command = parser::parse_command(line);
    if (command.verb != "go" || !command.direction) return std::nullopt;
    return explore::resolve_passage_direction(room, *command.direction)
        .value_or(*command.direction);
}

// The words a player may type for an exit: its key, and its passage's name and aliases.
std::vector<std::string> exit_words(const world::Room& room, const std::string& route) {
    // The route key is offered upper-cased, the same form the warning below quotes as what a
    // player types.
    std::vector<std::string> words{text::upper(route)};
    if (const Json* passage = find_member(room.def->passages, route)) {
        if (const Json* name = find_member(*passage, "name")) words.push_back(plain_text(*name));
        if (const Json* aliases = find_member(*passage, "aliases"); aliases && aliases->is_array())
            for (const Json& alias : *aliases)
                words.push_back(plain_text(alias));
    }
    return words;
}

void warn_exits(world::World& world, WarningSink& sink) {
    for (const auto& [floor_id, floor] : world.floors)
        for (const auto& [room_id, room] : floor.rooms)
            for (const auto& [route, to] : room.def->exits.items()) {
                // The exit passes if any of its words, typed bare or after GO, resolves to exactly
                // this route key. For a route r with a passage named Trapdoor, the lines R, GO R,
                // Trapdoor and GO Trapdoor are tried.
                bool reached = false;
                for (const std::string& word : exit_words(room, route))
                    for (const std::string& line : {word, "GO " + word})
                        if (typed_route(room, line) == route) reached = true;
                if (reached) continue;
                const std::string typed = text::upper(route);
                // The warning says where the bare upper-cased route leads instead, or "nowhere"
                // when the line does not parse as a go with a direction.
                const std::optional<std::string> instead = typed_route(room, typed);
                sink.add({"rooms", floor_id, "rooms", room_id, "exits", route},
                         "exit `" + route + "` of room " + room_id +
                             " cannot be taken: a player typing " + typed + " goes " +
                             (instead ? "`" + *instead + "`" : "nowhere") +
                             "; key it with a word the parser keeps or give it a passage name");
            }
}

void warn_items(const content::ContentTables& tables, WarningSink& sink) {
    for (const auto& [category, section] : content::ITEM_SECTIONS) {
        const Json* entries = find_member(tables.CONTENT, section);
        if (entries == nullptr) continue;
        for (const auto& [id, def] : entries->items()) {
            // The id passes only when TAKE <id> parses as a take with a target and no source, and
            // resolve_name, given the id alone as its pool, answers with that id. A parse that
            // splits the name into a target and a source fails.
            const parser::Command command = parser::parse_command("TAKE " + id);
            const std::vector<std::string> pool{id};
            if (command.verb == "take" && command.target && !command.source &&
                world::resolve_name(*command.target, pool).name == id)
                continue;
            sink.add(Path::path({section, id}),
                     "item `" + id + "` cannot be named: TAKE " + id +
                         " does not reach it; rename it with words a player can type");
        }
    }
}

void warn_enemies(const content::ContentTables& tables, WarningSink& sink) {
    for (const auto& [id, def] : tables.ENEMY_DEFS.items()) {
        const content::EnemyDef* enemy = tables.enemy(id);
        // The display name, when the enemy has one, is what gets typed. The check passes if the
        // parsed target matches either the display name or the id.
        const std::string name = enemy && enemy->display_name ? *enemy->display_name : id;
        const parser::Command command = parser::parse_command("ATTACK " + name);
        // A source or a tool in the parse means the parser split the name, so the enemy fails.
        if (command.verb == "attack" && command.target && !command.source && !command.tool &&
            (world::phrase_matches_name(*command.target, name) ||
             world::phrase_matches_name(*command.target, id)))
            continue;
        sink.add(Path::path({"enemies", id}),
                 "enemy `" + name + "` cannot be named: ATTACK " + name +
                     " does not reach it; rename it with words a player can type");
    }
}

// Moves the player into each container's room in turn, so the name is resolved with the player
// standing there. The player is left wherever the last checked container stands.
void warn_containers(world::Game& game, WarningSink& sink) {
    for (auto& [id, container] : game.world.containers) {
        // The bag, containers with no floor or room, and containers whose room does not exist are
        // skipped, since the player cannot be placed beside them.
        if (id == world::kBag || !container.floor_id || !container.room_id) continue;
        if (game.world.find_room(*container.floor_id, *container.room_id) == nullptr) continue;
        game.player.floor_id = *container.floor_id;
        game.player.room_id = *container.room_id;
        const parser::Command command = parser::parse_command("OPEN " + container.name);
        if (command.verb == "open" && command.target) {
            const world::ContainerMatch match =
                world::resolve_container_name(game, *command.target);
            // Several containers of one name are told apart by the game's question.
            if (match.container == &container || match.ambiguous) continue;
        }
        sink.add({"containers", id, "name"},
                 "container " + id + " cannot be named: OPEN " + container.name +
                     " does not reach it; rename it with words a player can type");
    }
}

}  // namespace

// One Game is built from the tables. Exits are tried against its world's rooms, and containers by
// moving its player, while items and enemies need only the tables. warn_containers runs last; it
// is the only check that moves the player.
void warn_untypeable_names(std::shared_ptr<const content::ContentTables> tables,
                           WarningSink& sink) {
    world::Game game(tables);
    warn_exits(game.world, sink);
    warn_items(*tables, sink);
    warn_enemies(*tables, sink);
    warn_containers(game, sink);
}

}  // namespace korven::tools
