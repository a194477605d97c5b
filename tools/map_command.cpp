/*
 * Writes the built world as a Graphviz DOT digraph for the `map` subcommand. map_command reads the
 * arguments, loads the folder, builds the world and takes the start room from the player settings.
 * world_map_dot then hands these to a MapWriter for a single write. The writer makes three passes
 * into out_. The first declares one cluster per drawn floor with a node per room. The second adds
 * edges for each room's exits and stairs. The last adds dashed stub nodes, collected in stubs_ and
 * deduplicated through stubbed_, for destinations outside the drawn floors or missing from the
 * world.
 */
#include "tools/map_command.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/presentation/rich_text.h"
#include "engine/world/barrier_view.h"
#include "engine/world/game.h"
#include "tools/content_start.h"

namespace korven::tools {

using content::ContentTables;
using world::Barrier;
using world::Room;
using world::RoomRef;
using world::World;

namespace {

// Example: the text a"b becomes "a\"b", quotes included.
std::string dot_string(std::string_view text) {
    return "\"" + dot_escape(text) + "\"";
}

// Authored names may carry colour tags; a map shows the words alone.
std::string plain(std::string_view text) {
    return presentation::strip_color_markup(text);
}

// Joining floor and room keeps rooms that share an id on different floors as separate nodes, e.g.
// "f1/r1" and "f2/r1".
std::string node_id(std::string_view floor_id, std::string_view room_id) {
    return dot_string(std::string(floor_id) + "/" + std::string(room_id));
}

// The separator goes only between parts after text has begun, so an empty first part adds no
// leading separator. Example: {"a", "b"} with ", " gives "a, b".
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// A stack of one shows the bare id and others show a count, e.g. "potion x3, key", in the order
// ItemStacks iterates.
std::string stacks(const ItemStacks& items) {
    std::vector<std::string> parts;
    for (const auto& [id, count] : items)
        parts.push_back(count == 1 ? id : id + " x" + std::to_string(count));
    return joined(parts, ", ");
}

bool is_boss(const ContentTables& tables, std::string_view enemy_id) {
    const content::EnemyDef* def = tables.enemy(enemy_id);
    // An id with no definition is never treated as a boss.
    return def != nullptr && def->family == "BOSS";
}

std::string enemy_mark(const ContentTables& tables, const std::string& enemy_id) {
    return is_boss(tables, enemy_id) ? "BOSS " + enemy_id : enemy_id;
}

bool has_boss(const ContentTables& tables, const Room& room) {
    for (const std::string& id : room.enemies)
        if (is_boss(tables, id)) return true;
    return false;
}

// Where a route leads: an exit's destination or a stair's room.
RoomRef destination(const Room& room, const Json& to) {
    // A pair of strings is [floor, room]. A lone string is a room on the exit's own floor. Any
    // other value is dumped as JSON text and used as the room id, so the map still draws an edge
    // for it.
    if (to.is_array() && to.size() == 2 && to[0].is_string() && to[1].is_string())
        return {to[0].get<std::string>(), to[1].get<std::string>()};
    return {room.def->floor_id, to.is_string() ? to.get<std::string>() : to.dump()};
}

class MapWriter {
  public:
    MapWriter(const ContentTables& tables, const World& world, RoomRef start,
              std::optional<std::string_view> only_floor)
        : tables_(tables), world_(world), start_(std::move(start)), only_floor_(only_floor) {}

    std::string write() {
        out_ += "digraph korven {\n";
        out_ += "  graph [rankdir=TB, fontname=\"Helvetica\"];\n";
        out_ += "  node [shape=box, style=rounded, fontname=\"Helvetica\", fontsize=10];\n";
        out_ += "  edge [fontname=\"Helvetica\", fontsize=9];\n";
        // Nodes are declared inside their floor's cluster before any edge mentions them, because
        // Graphviz places a node in the subgraph where it first appears.
        for (const auto& [floor_id, floor] : world_.floors) {
            if (!drawn(floor_id)) continue;
            out_ += "  subgraph " + dot_string("cluster_" + floor_id) + " {\n";
            out_ += "    label=" + dot_string(plain(floor.name) + " (" + floor_id + ")") + ";\n";
            for (const auto& [room_id, room] : floor.rooms)
                room_node(room);
            out_ += "  }\n";
        }
        // Only rooms on drawn floors get outgoing edges; an edge into an undrawn floor leads to a
        // stub.
        for (const auto& [floor_id, floor] : world_.floors) {
            if (!drawn(floor_id)) continue;
            for (const auto& [room_id, room] : floor.rooms)
                room_edges(room);
        }
        // Stubs go last: a node's attributes may follow the edges that name it, and a stub
        // declared before them would not change the layout either.
        out_ += stubs_;
        out_ += "}\n";
        // out_ is moved out, so each writer produces its text once.
        return std::move(out_);
    }

  private:
    const ContentTables& tables_;
    const World& world_;
    RoomRef start_;
    std::optional<std::string_view> only_floor_;
    std::string out_;
    std::string stubs_;
    // Destinations already given a stub, searched linearly so each stub is declared once.
    std::vector<RoomRef> stubbed_;

    // Without --floor every floor is drawn.
    bool drawn(std::string_view floor_id) const { return !only_floor_ || *only_floor_ == floor_id; }

    void room_node(const Room& room) {
        std::vector<std::string> lines{plain(room.def->name), "(" + room.def->id + ")"};
        std::vector<std::string> marks;
        if (room.def->floor_id == start_.floor_id && room.def->id == start_.room_id)
            marks.push_back("START");
        if (room.def->dark) marks.push_back("DARK");
        if (room.def->is_altar) marks.push_back("ALTAR");
        // Marks share one line, e.g. "START DARK ALTAR".
        if (!marks.empty()) lines.push_back(joined(marks, " "));
        for (const std::string& vendor_id : room.vendors) {
            const world::Vendor* vendor = world_.vendors.find(vendor_id);
            // A vendor id the world does not hold is shown as the id itself.
            lines.push_back("VENDOR " + (vendor ? plain(vendor->name) : vendor_id));
        }
        if (!room.enemies.empty()) {
            std::vector<std::string> enemies;
            for (const std::string& id : room.enemies)
                enemies.push_back(enemy_mark(tables_, id));
            lines.push_back("ENEMIES " + joined(enemies, ", "));
        }
        if (std::string finale = finale_line(room); !finale.empty()) lines.push_back(finale);
        for (const std::string& container_id : room.containers)
            lines.push_back(container_line(container_id));
        if (!room.items.empty()) lines.push_back("ITEMS " + stacks(room.items));

        // Lines are joined with real newlines, which dot_escape turns into Graphviz line breaks.
        std::string attributes = "label=" + dot_string(joined(lines, "\n"));
        if (room.def->dark)
            attributes += ", style=\"rounded,filled\", fillcolor=\"gray35\", fontcolor=white";
        if (room.def->is_altar) attributes += ", peripheries=2";
        // A boss or a non-empty finale takes precedence. A start room that also has a boss gets
        // the red border, not the plain thick one.
        if (has_boss(tables_, room) || !room.def->finale.empty())
            attributes += ", color=red, penwidth=2";
        else if (room.def->floor_id == start_.floor_id && room.def->id == start_.room_id)
            attributes += ", penwidth=2";
        out_ += "    " + node_id(room.def->floor_id, room.def->id) + " [" + attributes + "];\n";
    }

    std::string finale_line(const Room& room) const {
        // Only a non-empty object counts as a finale; any other value gives no line.
        if (!room.def->finale.is_object() || room.def->finale.empty()) return {};
        std::vector<std::string> bosses;
        // Bosses are listed in phase order. "boss" is read only when "initial_boss" is absent, so
        // an empty initial_boss skips both. Example: {"boss": "x", "final_boss": "y"} gives
        // "FINALE x > y".
        for (std::string_view key : {"initial_boss", "phase_two_boss", "final_boss"}) {
            std::optional<std::string> id = content::optional_text(room.def->finale, key);
            if (key == "initial_boss" && !id) id = content::optional_text(room.def->finale, "boss");
            if (id && !id->empty()) bosses.push_back(*id);
        }
        std::string line = "FINALE";
        if (!bosses.empty()) line += " " + joined(bosses, " > ");
        if (auto offer = content::optional_text(room.def->finale, "offer_item");
            offer && !offer->empty())
            line += " (offers " + *offer + ")";
        return line;
    }

    std::string container_line(const std::string& id) const {
        const world::Container* container = world_.containers.find(id);
        // A container the world does not hold is still listed, so the author sees the id.
        if (container == nullptr) return "CONTAINER " + id + " (undefined)";
        std::string line = plain(container->name) + " [" + id + "]";
        std::vector<std::string> notes;
        if (container->is_broken) notes.push_back("broken");
        if (container->is_open) notes.push_back("open");
        if (container->is_locked)
            notes.push_back(container->key_name ? "locked: " + *container->key_name : "locked");
        if (container->sacrifice_type) notes.push_back("takes a " + *container->sacrifice_type);
        // A trap is noted only while it has not been triggered.
        if (!container->trap.empty() && !container->trap_triggered) {
            std::optional<std::string> type = content::optional_text(container->trap, "type");
            notes.push_back("trap" + (type ? " " + *type : std::string()));
        }
        if (!notes.empty()) line += " (" + joined(notes, ", ") + ")";
        if (!container->contents.empty()) line += ": " + stacks(container->contents);
        if (!container->released_enemies.empty()) {
            std::vector<std::string> enemies;
            for (const std::string& enemy : container->released_enemies)
                enemies.push_back(enemy_mark(tables_, enemy));
            line += " releases " + joined(enemies, ", ");
        }
        return line;
    }

    // The barrier on a route as the author needs it: kind, name, id, state and what opens it.
    std::vector<std::string> barrier_lines(const Room& room, std::string_view route,
                                           bool& blocks) const {
        // With no barrier on the route, no lines are returned and `blocks` keeps the caller's
        // value.
        const Json* record = world::barrier_for(world_, room, route);
        if (record == nullptr) return {};
        Json copy = *record;  // the view reads through a mutable record; the world stays as built
        const Barrier barrier(copy);
        blocks = barrier.blocks_passage();
        std::string head = barrier.kind();
        // The name is shown only when it differs from the kind.
        if (barrier.name() != barrier.kind()) head += " \"" + barrier.name() + "\"";
        head += " " + barrier.state();
        std::vector<std::string> lines{head, "[" + barrier.id() + "]"};
        std::vector<std::string> opens;
        if (std::optional<std::string> key = barrier.key()) opens.push_back("key " + *key);
        if (std::vector<std::string> keys = barrier.keys(); !keys.empty())
            opens.push_back("keys " + joined(keys, " + "));
        // "(used up)" is added to the last opener listed, which is the key list when both a single
        // key and a key list exist.
        if (!opens.empty() && barrier.consume_key()) opens.back() += " (used up)";
        if (barrier.breakable()) opens.push_back("breakable");
        if (std::optional<std::string> tool = barrier.burn_tool())
            opens.push_back("burn: " + *tool);
        if (!opens.empty()) lines.push_back(joined(opens, ", "));
        return lines;
    }

    void room_edges(const Room& room) {
        // Each exit gets one edge, labelled with its direction followed by any passage name and
        // aliases, e.g. "north (gate, arch)".
        for (const auto& [direction, to] : room.def->exits.items()) {
            std::vector<std::string> lines{direction};
            if (const Json* passage = content::find_member(room.def->passages, direction)) {
                std::vector<std::string> words;
                if (auto name = content::optional_text(*passage, "name"); name && !name->empty())
                    words.push_back(*name);
                for (const std::string& alias : content::text_list(*passage, "aliases"))
                    words.push_back(alias);
                if (!words.empty()) lines.back() += " (" + joined(words, ", ") + ")";
            }
            bool blocks = false;
            for (std::string& line : barrier_lines(room, direction, blocks))
                lines.push_back(std::move(line));
            std::string style;
            // A locked exit is drawn dashed and red whatever its barrier says.
            if (const Json* lock = content::find_member(room.def->locked_exits, direction)) {
                std::optional<std::string> key = content::optional_text(*lock, "key");
                lines.push_back("locked exit" + (key ? ": key " + *key : std::string()));
                style = ", style=dashed";
                blocks = true;
            }
            // The red colour comes from a blocking barrier or a lock, and the dashed style comes
            // only from the lock.
            edge(room, destination(room, to), lines, (blocks ? ", color=red" : "") + style);
        }
        stair_edge(room, "up");
        stair_edge(room, "down");
    }

    void stair_edge(const Room& room, std::string_view side) {
        const bool up = side == "up";
        // The same route word ("up" or "down") selects both the stair's destination and its
        // barrier record.
        const std::optional<RoomRef>& to = up ? room.def->stair_up : room.def->stair_down;
        if (!to) return;
        std::vector<std::string> lines{up ? "STAIR UP" : "STAIR DOWN"};
        bool blocks = false;
        for (std::string& line : barrier_lines(room, side, blocks))
            lines.push_back(std::move(line));
        // An up stair blocks only when it has a key. A down stair blocks when it is marked locked,
        // and shows "no key" when no key is named.
        if (up && room.def->stair_up_key) {
            lines.push_back("keyed stair: " + *room.def->stair_up_key);
            blocks = true;
        }
        if (!up && room.def->stair_down_locked) {
            lines.push_back("keyed stair: " + room.def->stair_down_key.value_or("no key"));
            blocks = true;
        }
        if (up && room.def->stair_up_unlocks) {
            const world::StairUnlock& unlock = *room.def->stair_up_unlocks;
            lines.push_back("unlocks " + unlock.side + " stair of " + unlock.floor_id + "/" +
                            unlock.room_id);
        }
        // Stair edges are always bold, which sets them apart from exits, and turn red when
        // blocked.
        edge(room, *to, lines, std::string(", style=bold") + (blocks ? ", color=red" : ""));
    }

    void edge(const Room& from, const RoomRef& to, const std::vector<std::string>& lines,
              const std::string& attributes) {
        // The stub is noted before the edge is written, but its declaration goes to stubs_, which
        // write appends after every edge.
        note_stub(to);
        out_ += "  " + node_id(from.def->floor_id, from.def->id) + " -> " +
                node_id(to.floor_id, to.room_id) + " [label=" + dot_string(joined(lines, "\n")) +
                attributes + "];\n";
    }

    // A destination outside the drawn floors, or one the content does not hold yet.
    void note_stub(const RoomRef& to) {
        // A room that exists on a drawn floor is already a node in its cluster, so it needs no
        // stub.
        const Room* room = world_.find_room(to.floor_id, to.room_id);
        if (room != nullptr && drawn(to.floor_id)) return;
        for (const RoomRef& known : stubbed_)
            if (known == to) return;
        stubbed_.push_back(to);
        std::string label;
        // A missing room shows as NOT YET BUILT with its floor/room. A room on an undrawn floor
        // shows its name and floor instead.
        if (room == nullptr) {
            label = "NOT YET BUILT\n" + to.floor_id + "/" + to.room_id;
        } else {
            const world::Floor* floor = world_.floors.find(to.floor_id);
            label = plain(room->def->name) + "\n(" + to.room_id + ")\non " + plain(floor->name) +
                    " (" + to.floor_id + ")";
        }
        stubs_ += "  " + node_id(to.floor_id, to.room_id) + " [label=" + dot_string(label) +
                  ", style=dashed];\n";
    }
};

int usage() {
    std::fprintf(stderr, "usage: korven-content map DIR [--floor ID]\n");
    return 2;
}

}  // namespace

// Quotes and backslashes are escaped, a newline becomes the two characters \n that Graphviz reads
// as a line break, and carriage returns are dropped. Example: "a\r\nb" becomes a\nb.
std::string dot_escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c != '\r') {
            escaped += c;
        }
    }
    return escaped;
}

std::string world_map_dot(const ContentTables& tables, const World& world, const RoomRef& start,
                          std::optional<std::string_view> only_floor) {
    return MapWriter(tables, world, start, only_floor).write();
}

// --floor takes the next argument. A missing value, a second --floor, a second folder or any other
// "--" word prints usage with status 2.
int map_command(int argc, const char* const* argv) {
    const char* dir = nullptr;
    std::optional<std::string> floor;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--floor") {
            if (i + 1 >= argc || floor) return usage();
            floor = argv[++i];
        } else if (dir == nullptr && !arg.starts_with("--")) {
            dir = argv[i];
        } else {
            return usage();
        }
    }
    if (dir == nullptr) return usage();
    // Content that does not load gives with_content's default fault status of 1.
    return with_content(dir, [&](std::shared_ptr<const ContentTables> tables) {
        const World world = world::build_world(*tables, tables->SETTINGS);
        // An unknown floor is reported on stderr with status 2 before any DOT text is written.
        if (floor && world.floors.find(*floor) == nullptr) {
            std::fprintf(stderr, "korven-content: %s has no floor \"%s\"\n", dir, floor->c_str());
            return 2;
        }
        // The START mark follows the player's starting floor and room from the settings.
        const world::Player player = world::player_from_settings(tables->SETTINGS);
        const std::string dot =
            world_map_dot(*tables, world, {player.floor_id, player.room_id}, floor);
        // fwrite writes the DOT text's exact size to stdout.
        std::fwrite(dot.data(), 1, dot.size(), stdout);
        return 0;
    });
}

}  // namespace korven::tools
