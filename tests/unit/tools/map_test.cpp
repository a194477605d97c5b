/*
 * Tests the Graphviz DOT map of a world. world_map_dot draws each floor as a cluster of rooms,
 * draws exits, barriers and stairs as labelled edges, and marks room features inside node labels.
 * One fixture world holds each feature once. The tests match pieces of the output, check its order
 * and repeatability, check a single-floor view with stubs, and check dot_escape. When Graphviz is
 * installed, the output is also rendered to SVG and any complaint fails. map_command is driven
 * with argument lists to check its exit statuses and messages.
 */
#include "tools/map_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/content/content_validation.h"
#include "unit/world/navigation_fixture.h"

namespace korven::testing {
namespace {

// Two floors with one of everything the map marks: passage words, a shared locked door with
// a key that is used up, a gate of two keys, a wall, a locked exit, a keyed stair down, a stair
// to a room not built yet, a dark room, an altar, a vendor, a boss and a container that releases
// an enemy. The door's name carries a quote and a backslash, which DOT must see escaped.
const FixtureWorld kMapWorld{
    R"({"f": {"name": "FIRST FLOOR", "rooms": {
          "start": {"name": "[GOLD]CAMP[/]", "desc": "A CAMP.",
                    "exits": {"north": "hall", "pond": "pool"},
                    "passages": {"pond": {"name": "POND", "aliases": ["WATER TUNNEL"]}},
                    "barriers": {"north": {"id": "HALL_DOOR", "kind": "DOOR",
                                            "name": "THE \"OLD\" DOOR \\ 1", "state": "LOCKED",
                                            "key": "KEY", "consume_key": true}},
                    "containers": ["CHEST_1"]},
          "hall": {"name": "HALL", "desc": "A HALL.", "dark": true,
                   "exits": {"south": "start", "east": "vault"},
                   "barriers": {"south": {"id": "HALL_DOOR"},
                                "east": {"kind": "GATE", "state": "LOCKED",
                                         "keys": ["KEY", "GOLDEN KEY"]}},
                   "locked_exits": {"east": {"key": "CHEST KEY"}},
                   "stair_down": ["g", "deep"], "stair_down_locked": true,
                   "stair_down_key": "STAIR KEY"},
          "pool": {"name": "POOL", "desc": "WATER.", "is_altar": true,
                   "exits": {"back": "start"},
                   "vendors": ["SMITH"]},
          "vault": {"name": "VAULT", "desc": "GOLD.", "enemies": ["LICH", "BAT"],
                    "exits": {"west": "hall"},
                    "barriers": {"west": {"kind": "WALL", "breakable": true}}}}},
        "g": {"name": "SECOND FLOOR", "rooms": {
          "deep": {"name": "DEEP", "desc": "DEEP.", "stair_up": ["f", "hall"],
                   "stair_down": ["h", "unbuilt"], "future_destination": true}}}})",
    R"({"CHEST_1": {"name": "CHEST", "floor_id": "f", "room_id": "start", "is_locked": true,
                    "key_name": "CHEST KEY", "contents": {"HERB": 2, "KEY": 1},
                    "released_enemies": ["SKELETON"]}})",
    R"({"SMITH": {"name": "OLD SMITH", "greeting": "HI.", "repeat_greeting": "HI AGAIN.",
                  "farewell": "BYE.", "inventory": {}, "floor_id": "f", "room_id": "pool"}})",
};

// LICH is added as a BOSS-family enemy before validation, so the vault's label marks a boss.
world::Game map_game() {
    Json content = navigation_content(kMapWorld);
    content["enemies"]["LICH"] =
        Json::parse(R"({"hp": 30, "damage_min": 2, "damage_max": 4, "family": "BOSS"})");
    content::validate_content(content);
    return world::Game(content::form_tables(std::move(content)));
}

// With no floor given, every floor is drawn. The start room passed here is the one labelled START.
std::string map_of(std::optional<std::string_view> floor = std::nullopt) {
    const world::Game game = map_game();
    return tools::world_map_dot(game.tables(), game.world, {"f", "start"}, floor);
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Pieces are found as substrings, so each label and attribute is pinned without fixing the spacing
// or order of unrelated lines.
TEST(WorldMap, MarksEveryKindOfRouteAndRoom) {
    const std::string dot = map_of();
    const std::vector<std::string> expected = {
        // one cluster per floor, named and labelled
        "subgraph \"cluster_f\" {",
        "label=\"FIRST FLOOR (f)\";",
        "subgraph \"cluster_g\" {",
        "label=\"SECOND FLOOR (g)\";",
        // rooms: colour tags stripped, the start, darkness, altar, vendor, boss, container
        "\"f/start\" [label=\"CAMP\\n(start)\\nSTART\\nCHEST [CHEST_1] (locked: CHEST KEY): "
        "HERB x2, KEY releases SKELETON\"",
        "\"f/hall\" [label=\"HALL\\n(hall)\\nDARK\", style=\"rounded,filled\"",
        "\"f/pool\" [label=\"POOL\\n(pool)\\nALTAR\\nVENDOR OLD SMITH\", peripheries=2",
        "\"f/vault\" [label=\"VAULT\\n(vault)\\nENEMIES BOSS LICH, BAT\", color=red",
        // exits with their passage words and barriers, both sides of a shared door
        "\"f/start\" -> \"f/pool\" [label=\"pond (POND, WATER TUNNEL)\"]",
        "\"f/start\" -> \"f/hall\" [label=\"north\\nDOOR \\\"THE \\\"OLD\\\" DOOR \\\\ 1\\\" "
        "LOCKED\\n[HALL_DOOR]\\nkey KEY (used up)\", color=red]",
        "\"f/hall\" -> \"f/start\" [label=\"south\\nDOOR \\\"THE \\\"OLD\\\" DOOR \\\\ 1\\\" "
        "LOCKED\\n[HALL_DOOR]",
        "\"f/hall\" -> \"f/vault\" [label=\"east\\nGATE LOCKED\\n[F_HALL_EAST_BARRIER]\\nkeys KEY "
        "+ GOLDEN KEY\\nlocked exit: key CHEST KEY\", color=red, style=dashed]",
        "\"f/vault\" -> \"f/hall\" [label=\"west\\nWALL INTACT\\n[F_VAULT_WEST_BARRIER]\\n"
        "breakable\", color=red]",
        "\"f/pool\" -> \"f/start\" [label=\"back\"]",
        // stairs: keyed, across floors, and to a room not built yet
        "\"f/hall\" -> \"g/deep\" [label=\"STAIR DOWN\\nkeyed stair: STAIR KEY\", style=bold, "
        "color=red]",
        "\"g/deep\" -> \"f/hall\" [label=\"STAIR UP\", style=bold]",
        "\"g/deep\" -> \"h/unbuilt\" [label=\"STAIR DOWN\", style=bold]",
        "\"h/unbuilt\" [label=\"NOT YET BUILT\\nh/unbuilt\", style=dashed]",
    };
    // On failure, the whole graph is printed beside the missing piece.
    for (const std::string& part : expected)
        EXPECT_TRUE(has(dot, part)) << "missing: " << part << "\nin:\n" << dot;
    // The graph must open as the korven digraph and close with a final brace and newline.
    EXPECT_TRUE(dot.starts_with("digraph korven {\n"));
    EXPECT_TRUE(dot.ends_with("}\n"));
}

TEST(WorldMap, ListsRoomsInContentOrderAndTheSameEveryTime) {
    const std::string dot = map_of();
    // Node declarations are found by their opening bracket, which edge lines lack after the first
    // name.
    std::vector<size_t> at;
    for (const char* node :
         {"\"f/start\" [", "\"f/hall\" [", "\"f/pool\" [", "\"f/vault\" [", "\"g/deep\" ["})
        at.push_back(dot.find(node));
    for (size_t i = 0; i < at.size(); ++i) {
        // npos is asserted first, because it would otherwise compare as the largest offset and
        // slip through the ordering check.
        ASSERT_NE(at[i], std::string::npos) << i;
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << i;
        }
    }
    // A second, separately built game must give the same text, so the map is identical on every
    // run.
    EXPECT_EQ(dot, map_of());
}

TEST(WorldMap, OneFloorDrawsOtherFloorsAsStubs) {
    // Only floor g is drawn. Rooms of other floors appear just where a route from g reaches them.
    const std::string dot = map_of("g");
    EXPECT_FALSE(has(dot, "cluster_f"));
    EXPECT_TRUE(has(dot, "subgraph \"cluster_g\" {"));
    EXPECT_FALSE(has(dot, "\"f/start\""));
    // The hall is drawn once, outside the cluster, as where the stair leads.
    EXPECT_TRUE(
        has(dot, "\"f/hall\" [label=\"HALL\\n(hall)\\non FIRST FLOOR (f)\", style=dashed]"));
    EXPECT_TRUE(has(dot, "\"g/deep\" -> \"f/hall\""));
    // The stub has no outgoing edges, because only floor g's own routes are drawn.
    EXPECT_FALSE(has(dot, "\"f/hall\" -> "));
}

// A CR LF pair becomes a single \n, as the TWO LINES case shows, and an empty string stays empty.
TEST(WorldMap, EscapesQuotesBackslashesAndLineEnds) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"PLAIN", "PLAIN"},   {"SAY \"HI\"", "SAY \\\"HI\\\""},     {"A\\B", "A\\\\B"},
        {"\\\"", "\\\\\\\""}, {"TWO\nLINES\r\n", "TWO\\nLINES\\n"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools::dot_escape(c.text), c.escaped) << c.text;
}

// Graphviz is not part of the build; when it is installed, the graphs must render.
class Rendering : public ::testing::Test {
  protected:
    // Skips when dot cannot be run. Otherwise it makes a folder named by process id and test name,
    // so concurrent runs do not share files, and removes any leftover from an earlier run first.
    void SetUp() override {
        if (std::system("dot -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "dot is not installed";
        folder_ = std::filesystem::temp_directory_path() /
                  ("korven_map_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    // folder_ is still empty when SetUp skipped before naming it, and then nothing is removed.
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    // Writes the graph and renders it to SVG, with the paths single-quoted for the shell. Any text
    // dot writes to standard error fails the test even when it exits with 0. The exit status is
    // returned for the caller to check.
    int render(const std::string& dot) {
        const auto in = folder_ / "world.dot";
        std::ofstream(in) << dot;
        const std::string command = "dot -Tsvg '" + in.string() + "' -o '" +
                                    (folder_ / "world.svg").string() + "' 2> '" +
                                    (folder_ / "errors").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream errors(folder_ / "errors");
        const std::string said((std::istreambuf_iterator<char>(errors)), {});
        EXPECT_EQ(said, "") << dot;
        return status;
    }
    std::filesystem::path folder_;
};

TEST_F(Rendering, FixtureWorldRenders) {
    EXPECT_EQ(render(map_of()), 0);
    EXPECT_EQ(render(map_of("g")), 0);
}

TEST_F(Rendering, ShippedWorldRenders) {
    auto tables = content::start_up(KORVEN_SHIPPED_CONTENT_DIR);
    const world::World world = world::build_world(*tables, tables->SETTINGS);
    // The shipped world is drawn from its start at surface/surface, with all floors.
    EXPECT_EQ(render(tools::world_map_dot(*tables, world, {"surface", "surface"})), 0);
}

// Status 0 means a drawn map, 2 a usage fault or an unknown floor, and 1 a folder that cannot be
// loaded. --floor may stand before or after the folder, but not twice and not without a value.
TEST(MapCommand, AnswersUsageFaultsAndUnknownFloors) {
    const std::string throne = std::string(KORVEN_FIXTURES_DIR) + "/throne";
    const std::string missing = std::string(KORVEN_FIXTURES_DIR) + "/no_such_world";
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{throne}, 0},
        {{throne, "--floor", "surface"}, 0},
        {{"--floor", "surface", throne}, 0},
        {{}, 2},
        {{throne, "--floor"}, 2},
        {{throne, "--floor", "surface", "--floor", "surface"}, 2},
        {{throne, "--colour"}, 2},
        {{throne, throne}, 2},
        {{throne, "--floor", "floor_9"}, 2},
        {{missing}, 1},
    };
    for (const auto& c : cases) {
        // argv holds only the arguments, with no program name, and argc is its size.
        std::vector<const char*> argv;
        for (const std::string& arg : c.args)
            argv.push_back(arg.c_str());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = tools::map_command(static_cast<int>(argv.size()), argv.data());
        // Flushing pushes everything printed through stdout into the capture before it is read.
        std::fflush(stdout);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        std::string args;
        for (const std::string& arg : c.args)
            args += " " + arg;
        EXPECT_EQ(status, c.status) << args << "\n" << out << err;
        // Every successful case reads the throne fixture, so each output must be DOT and carry the
        // finale marking.
        if (c.status == 0) {
            EXPECT_TRUE(out.starts_with("digraph korven {")) << args;
            // The throne room holds the finale: its chain of bosses is marked on the room.
            EXPECT_TRUE(has(out, "FINALE KING > HEIR > WYRM (offers SWORD)")) << args;
        } else if (c.status == 2) {
            // A usage fault writes nothing to standard output.
            EXPECT_EQ(out, "") << args;
        }
        // The unknown-floor case is picked out by its third argument and must give exactly this
        // message.
        if (c.args.size() == 3 && c.args[2] == "floor_9") {
            EXPECT_EQ(err, "korven-content: " + throne + " has no floor \"floor_9\"\n");
        }
    }
}

}  // namespace
}  // namespace korven::testing
