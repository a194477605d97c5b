#include "engine/explore/completion.h"

#include <algorithm>

#include "engine/content/json_fields.h"
#include "engine/parser/vocabulary.h"
#include "engine/text/case.h"
#include "engine/world/barrier_view.h"
#include "engine/world/combatants.h"
#include "engine/world/name_resolution.h"
#include "engine/world/torch_light.h"

namespace korven::explore {

using namespace world;

namespace {

// A one-letter word (Y, N) has nothing left to complete.
void add_commands(std::vector<std::string>& out) {
    for (const parser::Keyword& verb : parser::VERB_ALIASES)
        if (verb.word.size() > 1) out.emplace_back(verb.word);
    for (const parser::FixedPhrase& phrase : parser::FIXED_PHRASES)
        out.emplace_back(phrase.phrase);
}

// A route the room shows, by its own word and, when it is a direction, by that direction's full
// word too (an exit "ne" is NORTHEAST): N, NOR and NE are what a player types instead of
// completing.
void add_route(std::string_view route, std::vector<std::string>& out) {
    out.push_back(text::upper(route));
    for (const parser::KeywordGroup& group : parser::DIRECTION_GROUPS) {
        if (group.value != route) continue;
        std::string_view longest;
        for (std::string_view word : parser::ListedWords(group.words))
            if (word.size() > longest.size()) longest = word;
        out.emplace_back(longest);
    }
}

void sort_unique(std::vector<std::string>& phrases) {
    std::sort(phrases.begin(), phrases.end());
    phrases.erase(std::unique(phrases.begin(), phrases.end()), phrases.end());
}

void add_menu_commands(std::vector<std::string>& out) {
    for (const parser::FixedPhrase& phrase : parser::FIXED_PHRASES)
        if (phrase.verb == "start" || phrase.verb == "load") out.emplace_back(phrase.phrase);
    for (const parser::Keyword& verb : parser::VERB_ALIASES)
        if (verb.value == "quit") out.emplace_back(verb.word);
}

// What the player holds, known in the dark as in the light.
void add_belongings(const Game& game, std::vector<std::string>& out) {
    out.emplace_back(kBag);
    for (const std::string& name : equipped_item_names(game))
        out.push_back(name);
    const Container& bag = game.world.bag();
    if (bag.is_open)
        for (const auto& [item, quantity] : bag.contents)
            out.push_back(item);
}

// The word a guarded route is known by in the room view, when it is one a command accepts:
// OVERGROWTH and the walls by their kind until they fall, anything else by its name.
void add_barrier_words(const Barrier& barrier, std::vector<std::string>& out) {
    const content::BarrierKind kind = barrier.kind_type();
    const bool broken = barrier.state() == "BROKEN";
    if (kind == content::BarrierKind::Overgrowth || content::is_wall(kind)) {
        if (!broken) out.push_back(barrier.kind());
        return;
    }
    out.push_back(barrier.name());
}

// The living fighters the room already lists; a room whose fighters were never built has shown
// none yet, and completing must not build them.
void add_enemies(Game& game, Room& room, std::vector<std::string>& out) {
    const Json* list = content::find_member(room.state, kCombatantsKey);
    if (list == nullptr || !list->is_array()) return;
    for (std::size_t position = 0; position < list->size(); ++position) {
        if (!(*list)[position].is_object()) continue;
        const Combatant enemy(room, position);
        if (enemy.is_alive()) out.push_back(enemy_display_name(game.tables(), enemy));
    }
}

void add_room(Game& game, std::vector<std::string>& out) {
    World& world = game.world;
    Room& room = world.current_room(game.player);
    if (room.def->dark && !torch_lights_room(game, room)) return;
    for (const auto& [item, quantity] : room.items)
        out.push_back(item);
    for (const std::string& id : room.containers) {
        const Container* container = world.containers.find(id);
        if (container == nullptr || container->is_broken) continue;
        out.push_back(container->name);
        // The room view lists what an open container holds; a crate's and the bag's never.
        if (container->is_open && container->kind != "CRATE" && container->id != kBag)
            for (const auto& [item, quantity] : container->contents)
                out.push_back(item);
    }
    for (const std::string& id : room.vendors)
        if (const Vendor* vendor = world.vendors.find(id)) out.push_back(vendor->name);
    add_enemies(game, room, out);
    for (const auto& [route, destination] : room.def->exits.items()) {
        add_route(route, out);
        if (Json* barrier = barrier_for(world, room, route))
            add_barrier_words(Barrier(*barrier), out);
    }
    for (const auto& [stair, route] : {std::pair{room.def->stair_up.has_value(), "up"},
                                       std::pair{room.def->stair_down.has_value(), "down"}}) {
        if (!stair) continue;
        out.emplace_back("STAIRS");
        add_route(route, out);
        if (Json* barrier = barrier_for(world, room, route))
            add_barrier_words(Barrier(*barrier), out);
    }
}

}  // namespace

presentation::CompletionPhrases completion_candidates(Game& game) {
    presentation::CompletionPhrases phrases;
    if (game.session_state != SessionState::Playing) {
        add_menu_commands(phrases.openings);
    } else {
        add_commands(phrases.openings);
        add_belongings(game, phrases.anywhere);
        add_room(game, phrases.anywhere);
    }
    sort_unique(phrases.openings);
    sort_unique(phrases.anywhere);
    return phrases;
}

}  // namespace korven::explore
