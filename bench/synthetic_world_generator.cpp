// Writes a synthetic content folder the size of a full game (25 floors, 220 rooms, and
// containers, barriers, passages, enemies, items and vendors in the proportions of an authored
// world) for the start-up benchmark. Deterministic: the same build always writes the same files.
//
// Usage: synthetic_world_generator OUTPUT_DIR [--winnable]
//
// With --winnable the same world is made one a player can finish, for the solver's benchmark:
// the last room holds the finale, every lock's key lies beside it, walls break and overgrowth
// burns under the torch, gold lies on the floors, every vendor sells oil for the dark rooms and
// the bag is large enough for what the way asks the hero to carry.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// floor_id(0) names the first floor surface, and the rest are floor_1 to floor_24.
constexpr int kFloors = 25;
// Equals the sum of rooms_on over all floors: 20 floors of 9 rooms and 5 of 8.
constexpr int kRooms = 220;
// containers() steps through the places two at a time, so containers 0 to 109 fill the even places
// and the 111th wraps back to the first room.
constexpr int kContainers = 111;
// Every sixth enemy kind (0, 6, and so on up to 48) is an elite.
constexpr int kEnemies = 53;
// Consumable kinds run from ITEM 0 to ITEM 46. The last eight double as keys through key_id, and
// ITEM 0 is the burn tool of overgrowth.
constexpr int kItems = 47;
constexpr int kWeapons = 12;
constexpr int kHelms = 12;
constexpr int kArmors = 10;
// settings starts the hero wearing ACCESSORY 0, which this count makes exist.
constexpr int kAccessories = 12;
// Vendor v stands at place 24v + 1, so nine of them fit in the 220 places, the last at place 193.
constexpr int kVendors = 9;
// Shared barriers sit on floors 1 to 23, one per floor, and each is written on both sides of an
// east-west link.
constexpr int kSharedBarriers = 23;
// One-sided barriers sit on floors 2 to 23, on the north route of each floor's second room. Their
// kinds continue the shared barriers' sequence from 23.
constexpr int kOneSidedBarriers = 22;
// Caps the arch loop in rooms(): eight arches per nine-room floor put the 70th on floor 8.
constexpr int kPassages = 70;

// items() picks an element by i % 4, so the order here decides which items get which element.
const char* const kElements[] = {"FIRE", "WATER", "LIGHTNING", "EARTH"};

// Authored text is long upper-case prose; its length matters to the reader, not its words.
std::string prose(const std::string& subject, int sentences) {
    // Which phrase a sentence gets depends only on the subject's length and the sentence's index,
    // so equal subjects always get equal text.
    static const char* const kPhrases[] = {
        "WATER DRIPS FROM THE VAULTED CEILING AND POOLS BETWEEN THE WORN FLAGSTONES",
        "A COLD DRAUGHT CARRIES THE SMELL OF WET STONE AND OLD SMOKE",
        "SCRATCHES ON THE WALLS COUNT DAYS THAT NOBODY FINISHED COUNTING",
        "BROKEN SHELVES LEAN AGAINST THE WALL UNDER A CRUST OF SALTPETRE",
        "SOMETHING SMALL SCURRIES AWAY FROM THE EDGE OF YOUR LIGHT",
        "THE MORTAR HERE IS NEWER, AS IF SOMEONE SEALED A PASSAGE IN HASTE",
    };
    // Example: a one-character subject with 4 sentences takes phrases 1, 2, 3 and 4 after the
    // subject's own sentence.
    std::string text = subject + ".";
    for (int i = 0; i < sentences; ++i)
        text += std::string(" ") + kPhrases[(subject.size() + static_cast<size_t>(i)) % 6] + ".";
    return text;
}

std::string item_id(int i) {
    return "ITEM " + std::to_string(i);
}
std::string weapon_id(int i) {
    return "WEAPON " + std::to_string(i);
}
std::string enemy_id(int i) {
    return "ENEMY " + std::to_string(i);
}
std::string vendor_id(int i) {
    // Vendor 0 alone has a name without a number.
    return i == 0 ? "TRAVEL VENDOR" : "VENDOR " + std::to_string(i);
}
std::string floor_id(int f) {
    // Floor 0 is the surface, which settings names as the starting floor.
    return f == 0 ? "surface" : "floor_" + std::to_string(f);
}
// Keys are the last few consumable items.
std::string key_id(int i) {
    // Cycles from ITEM 46 down to ITEM 39: key_id(3) gives ITEM 43, and key_id(9) gives ITEM 45.
    return item_id(kItems - 1 - i % 8);
}

// A room's floor id and room id. containers() and vendors() pick their rooms by index into the
// list of these.
struct RoomPlace {
    std::string floor;
    std::string room;
};

// Patterns by index: weights run 1 to 5, every third item heals 5 to 14 hp, every seventh is
// throwable and every eleventh has an element. ITEM 0 has all three: it heals 5 hp, can be thrown
// and has the element FIRE.
Json items() {
    Json out = Json::object();
    for (int i = 0; i < kItems; ++i) {
        Json item = {{"description", prose("A USEFUL THING NUMBER " + std::to_string(i), 1)},
                     {"weight", 1 + i % 5}};
        if (i % 3 == 0) item["effect"] = {{"hp", 5 + i % 10}};
        if (i % 7 == 0) item["throwable"] = true;
        if (i % 11 == 0) item["element"] = kElements[i % 4];
        out[item_id(i)] = item;
    }
    return out;
}

Json weapons() {
    // The weapon type is picked by i % 4. Even weapons carry one status effect, BLEED on multiples
    // of four and POISON otherwise, with chance 20 + i.
    static const char* const kTypes[] = {"SGL-B", "SGL-R", "SGL-L", "DBL"};
    Json out = Json::object();
    for (int i = 0; i < kWeapons; ++i) {
        Json effects = Json::array();
        if (i % 2 == 0)
            effects.push_back({{"type", i % 4 == 0 ? "BLEED" : "POISON"},
                               {"chance", 20 + i},
                               {"duration", 3},
                               {"damage", 1}});
        out[weapon_id(i)] = {{"description", prose("A WEAPON OF THE OLD GUARD", 1)},
                             {"family", "BLADE"},
                             {"type", kTypes[i % 4]},
                             {"damage_min", 1 + i % 3},
                             {"damage_max", 4 + i % 4},
                             {"crit", 3 + i % 5},
                             {"weight", 2 + i % 8},
                             {"attack", i % 3},
                             {"defense", 0},
                             {"speed", -(i % 2)},
                             {"dodge_bonus", 5},
                             {"parry_bonus", 10},
                             {"stagger_bonus", 5},
                             {"status_effects", effects},
                             {"throwable", i % 5 == 0}};
    }
    return out;
}

// Ids are the prefix, a space and the index, as in HELM 0; defense runs 1 to 3 and weight 1 to 6.
Json wearables(const std::string& prefix, int count) {
    Json out = Json::object();
    for (int i = 0; i < count; ++i) {
        out[prefix + " " + std::to_string(i)] = {
            {"description", prose("A PIECE OF WORN " + prefix, 1)},
            {"defense", 1 + i % 3},
            {"speed", -(i % 2)},
            {"weight", 1 + i % 6}};
    }
    return out;
}

// Hit points grow by two per index, from 3 for ENEMY 0 to 107 for ENEMY 52. Every sixth enemy is
// an ELITE with a heavy blow, guard, parry, a battle sequence and a weapon it always drops.
Json enemies() {
    Json out = Json::object();
    for (int i = 0; i < kEnemies; ++i) {
        Json enemy = {{"family", i % 2 ? "UNDEAD" : "BEAST"},
                      {"hp", 3 + i * 2},
                      {"damage_min", 1 + i % 3},
                      {"damage_max", 3 + i % 5},
                      {"initiative", i % 5 - 1},
                      {"evasion", (i * 7) % 30},
                      {"pattern", i % 6 == 0 ? "ELITE" : "STANDARD"},
                      {"preferred_range", i % 3 ? "CLOSE" : "FAR"},
                      {"tracks_player", i % 4 == 0},
                      {"core_behavior", "Strikes when it can and waits when it cannot"},
                      {"defeat_text", prose("ENEMY " + std::to_string(i) + " FALLS", 1)}};
        if (i % 3 == 0) enemy["special"] = {{"type", "BLEED"}, {"chance", 25}, {"damage", 1}};
        if (i % 6 == 0) {
            enemy["heavy"] = {
                {"damage_min", 6}, {"damage_max", 9}, {"telegraph", "IT RAISES ITS ARM."}};
            enemy["guard"] = {{"reduction", 2}};
            enemy["parry"] = {{"chance", 20}};
            enemy["battle_intro"] = {"THE AIR GOES COLD.", "SOMETHING MOVES IN THE DARK."};
            enemy["battle_sequence"] = {
                {{"mode", "dialogue"}, {"lines", {"YOU SHOULD NOT BE HERE."}}},
                {{"mode", "instant"}, {"lines", {"IT ATTACKS."}}}};
            // The dropped weapon exists because i % kWeapons stays below 12.
            enemy["carried_items"] = {{{"item", weapon_id(i % kWeapons)}, {"drop_chance", 100}}};
        }
        if (i % 4 == 1) enemy["elements"] = {{"FIRE", -2}, {"WATER", 1}};
        if (i % 9 == 2)
            enemy["recovery_items"] = {
                {{"item", item_id(0)}, {"hp", 5}, {"threshold_percent", 40}}};
        if (i % 13 == 5)
            enemy["whetstones"] = {{{"item", item_id(1)}, {"hits", 5}, {"element", "FIRE"}}};
        out[enemy_id(i)] = enemy;
    }
    return out;
}

// Rooms per floor: 9 on most floors, 8 on the last five, 220 in all.
int rooms_on(int f) {
    // Floors 0 to 19 have 9 rooms and floors 20 to 24 have 8: 180 + 40 = 220.
    return f < 20 ? 9 : 8;
}

std::string room_id(int f, int r) {
    // Room numbers in ids are one-based, so room index 0 of floor 3 is f3_r1; only floor 0's first
    // room is called surface.
    return f == 0 && r == 0 ? "surface" : "f" + std::to_string(f) + "_r" + std::to_string(r + 1);
}

// The rooms file under construction, together with the flat list of every room's place that
// containers() and vendors() index.
struct Built {
    Json rooms = Json::object();
    std::vector<RoomPlace> places;  // every room, in file order
};

Built rooms() {
    Built built;
    // The routes first: a chain along each floor (east/west), one loop (north/south) and a
    // route down to the next floor, alternating ordinary exits and dedicated stairs.
    std::vector<std::vector<Json>> floors(kFloors);
    // Rooms are added floor by floor in index order, so places and the room objects written later
    // keep the same order.
    for (int f = 0; f < kFloors; ++f) {
        for (int r = 0; r < rooms_on(f); ++r) {
            Json room = {{"name", "ROOM " + std::to_string(f) + "-" + std::to_string(r)},
                         {"desc", prose("YOU STAND IN ROOM " + std::to_string(r) + " OF FLOOR " +
                                            std::to_string(f),
                                        4)},
                         {"exits", Json::object()}};
            floors[f].push_back(room);
            built.places.push_back({floor_id(f), room_id(f, r)});
        }
    }
    for (int f = 0; f < kFloors; ++f) {
        auto& fl = floors[f];
        const int n = rooms_on(f);
        // Each room links east to the next room and west to the previous one, so the first room
        // has no west exit and the last has no east exit.
        for (int r = 0; r + 1 < n; ++r) {
            fl[r]["exits"]["east"] = room_id(f, r + 1);
            fl[r + 1]["exits"]["west"] = room_id(f, r);
        }
        // Room 1's north route leads to room 4 and back south, closing a loop with the east-west
        // chain through rooms 2 and 3.
        fl[1]["exits"]["north"] = room_id(f, 4);
        fl[4]["exits"]["south"] = room_id(f, 1);
        if (f + 1 < kFloors) {
            auto& next = floors[f + 1];
            // Destinations on another floor are [floor, room] pairs. For example, floor 0's last
            // room leads down to [floor_1, f1_r1].
            const Json down = {floor_id(f + 1), room_id(f + 1, 0)};
            const Json up = {floor_id(f), room_id(f, n - 1)};
            // Even floors go down by an ordinary exit and odd floors by a stair field, so both
            // forms appear in the world.
            if (f % 2 == 0) {
                fl[n - 1]["exits"]["down"] = down;
                next[0]["exits"]["up"] = up;
            } else {
                fl[n - 1]["stair_down"] = down;
                next[0]["stair_up"] = up;
            }
        }
    }

    // Barriers: shared ones on both sides of a chain route, one-sided ones without an id.
    static const char* const kKinds[] = {"GATE", "OVERGROWTH", "WALL", "DOOR", "ROCKY WALL"};
    auto barrier = [](int b, const std::string& id) {
        // The kind cycles through GATE, OVERGROWTH, WALL, DOOR and ROCKY WALL by b % 5; only GATE
        // and DOOR are not permanent.
        const std::string kind = kKinds[b % 5];
        const bool permanent = kind == "OVERGROWTH" || kind == "WALL" || kind == "ROCKY WALL";
        Json record = Json::object();
        if (!id.empty()) record["id"] = id;
        record["kind"] = kind;
        record["name"] = kind == "GATE" ? "IRON GATE" : kind;
        record["description"] = prose("A " + kind + " BARS THE WAY", 1);
        // Permanent kinds start INTACT. A gate or door is LOCKED when b is odd and CLOSED when it
        // is even, and only locked ones name a key. Example: b = 3 gives a breakable locked DOOR
        // opened by ITEM 43.
        record["state"] = permanent ? "INTACT" : (b % 2 ? "LOCKED" : "CLOSED");
        record["breakable"] = b % 3 == 0;
        record["aliases"] = {"BARRIER " + std::to_string(b)};
        if (!permanent && b % 2) record["key"] = key_id(b);
        if (kind == "OVERGROWTH") {
            // Overgrowth names ITEM 0 as the item that burns it.
            record["burn_tool"] = item_id(0);
            record["burn_text"] = "THE THORNS CATCH AND FALL AWAY TO ASH.";
        }
        return record;
    };
    for (int b = 0; b < kSharedBarriers; ++b) {
        // Barrier b goes on floor b + 1, between room 2 + b % 3 and its east neighbour. Both sides
        // get equal records with one id; for example, b = 4 links f5_r4 and f5_r5.
        const int f = b + 1;
        const int r = 2 + b % 3;
        const std::string id = "SHARED_" + std::to_string(b) + "_BARRIER";
        floors[f][r]["barriers"]["east"] = barrier(b, id);
        floors[f][r + 1]["barriers"]["west"] = barrier(b, id);
    }
    for (int b = 0; b < kOneSidedBarriers; ++b) {
        const int f = 2 + b;
        // The offset continues the kind and key pattern: b = 0 becomes barrier 23, a locked DOOR
        // that cannot be broken and is keyed by ITEM 39. North of room 1 is the loop's link to
        // room 4.
        floors[f][1]["barriers"]["north"] = barrier(b + kSharedBarriers, "");
    }

    // Passages: extra words for the east and west routes of the first rooms of each floor.
    int passages = 0;
    // Odd rooms short of the last get an arch on each chain route. Every such room has both
    // routes, so a nine-room floor yields eight arches and the count reaches 70 partway through
    // floor 8.
    for (int f = 0; f < kFloors && passages < kPassages; ++f) {
        for (int r = 1; r < rooms_on(f) - 1 && passages < kPassages; r += 2) {
            Json& exits = floors[f][r]["exits"];
            for (const char* dir : {"east", "west"}) {
                // Once 70 arches exist, the remaining routes are skipped, even in the middle of a
                // room.
                if (!exits.contains(dir) || passages >= kPassages) continue;
                floors[f][r]["passages"][dir] = {
                    {"name", "ARCH " + std::to_string(passages)},
                    {"aliases", {"ARCHWAY " + std::to_string(passages)}},
                    {"one_way", false}};
                ++passages;
            }
        }
    }

    // What the rooms hold: darkness, altars, loose items, enemies with their drops, editor notes.
    int enemies_placed = 0;
    for (int f = 0; f < kFloors; ++f) {
        for (int r = 0; r < rooms_on(f); ++r) {
            Json& room = floors[f][r];
            // The index assumes nine rooms per floor even on the eight-room floors, so it is only
            // a pattern number, not a position in places.
            const int index = f * 9 + r;
            // Rooms whose index is divisible by three get no dark field. The others get an
            // explicit true or false, true when index % 5 is 0 or 1: index 1 is dark and index 2
            // is lit.
            if (index % 3 != 0) room["dark"] = index % 5 < 2;
            // Altars are the first rooms of floors 3, 6, and so on up to 24.
            if (r == 0 && f % 3 == 0 && f > 0) room["is_altar"] = true;
            // Index 3 holds one ITEM 3, and index 13 holds two ITEM 13.
            if (index % 10 == 3) room["items"] = {{item_id(index % kItems), 1 + index % 3}};
            // Enemies appear only where index % 3 is 1, so each list holds two enemies, index and
            // index + 1 modulo the enemy count. At most 74 rooms get them.
            if (index % 3 == 1 && enemies_placed < 74) {
                Json list = Json::array();
                for (int e = 0; e <= index % 3; ++e)
                    list.push_back(enemy_id((index + e) % kEnemies));
                room["enemies"] = list;
                // Every third room given enemies also gets a drop of ITEM 2 from its first enemy.
                if (enemies_placed % 3 == 0)
                    room["enemy_drops"] = {{{"enemy_index", 0}, {"items", {{item_id(2), 1}}}}};
                ++enemies_placed;
            }
            // Editor positions go only to rooms whose index is divisible by three, on a grid of
            // 100 per room and 100 per floor.
            if (index % 3 == 0) room["editor"] = {{"x", r * 100}, {"y", f * 100}};
        }
    }

    // The ordered JSON keeps insertion order, so the file lists floors and rooms in the same order
    // as places.
    for (int f = 0; f < kFloors; ++f) {
        Json rooms_of_floor = Json::object();
        for (int r = 0; r < rooms_on(f); ++r)
            rooms_of_floor[room_id(f, r)] = floors[f][r];
        built.rooms[floor_id(f)] = {{"name", "FLOOR " + std::to_string(f)},
                                    {"rooms", rooms_of_floor}};
    }
    return built;
}

// Must run after rooms(): each container enters its id into the containers list of the room it
// stands in.
Json containers(Built& world) {
    static const char* const kKinds[] = {"CHEST", "BARREL", "CRATE", "CORPSE",
                                         "CHEST", "COFFIN", "CRATE", "SARCOPHAGUS"};
    Json out = Json::object();
    for (int i = 0; i < kContainers; ++i) {
        // One container in every other room.
        const RoomPlace& place = world.places[(static_cast<size_t>(i) * 2) % world.places.size()];
        // Containers 0, 37 and 74 are altars. The rest take a kind by i % 8, so CHEST and CRATE
        // come twice as often as each other kind.
        const std::string kind = i % 37 == 0 ? "ALTAR" : kKinds[i % 8];
        const std::string id = kind + "_" + std::to_string(i);
        Json box = {{"name", kind},
                    {"floor_id", place.floor},
                    {"room_id", place.room},
                    {"contents", {{item_id(i % kItems), 1}, {item_id((i + 5) % kItems), 2}}}};
        // Every third chest is locked by key_id(i) and every fourth is trapped: i = 12 is a
        // locked, trapped chest keyed by ITEM 42.
        if (kind == "CHEST") {
            box["is_locked"] = i % 3 == 0;
            if (i % 3 == 0) box["key_name"] = key_id(i);
            if (i % 4 == 0) box["trap"] = {{"type", "POISON"}, {"chance", 50}, {"duration", 4}};
        }
        if (kind == "CRATE" || kind == "BARREL") {
            box["gold_min"] = 1;
            // Gold runs from 1 up to a maximum of 5 to 9.
            box["gold_max"] = 5 + i % 5;
        }
        if (kind == "CORPSE") box["is_open"] = true;
        if (kind == "SARCOPHAGUS") {
            // A sarcophagus releases one enemy, whose drop is ITEM 3.
            box["released_enemies"] = {enemy_id(i % kEnemies)};
            box["released_enemy_drops"] = {{{"enemy_index", 0}, {"items", {{item_id(3), 1}}}}};
        }
        if (kind == "ALTAR") {
            box["sacrifice_type"] = "WEAPON";
            box["sacrifice_quantity"] = 1;
        }
        out[id] = box;
        Json& room = world.rooms[place.floor]["rooms"][place.room];
        // The list is created on first use, so rooms without containers have no containers field.
        if (!room.contains("containers")) room["containers"] = Json::array();
        room["containers"].push_back(id);
    }
    return out;
}

// Must run after rooms(), as containers() must, because vendors also enter themselves into room
// lists.
Json vendors(Built& world) {
    Json out = Json::object();
    for (int v = 0; v < kVendors; ++v) {
        // Example: v = 1 stands at place 25, which is f2_r8, since floors 0 and 1 fill places 0 to
        // 17.
        const RoomPlace& place = world.places[static_cast<size_t>(v) * 24 + 1];
        Json wares = Json::object();
        for (int w = 0; w < 8; ++w)
            wares[item_id((v * 5 + w) % kItems)] = {{"price", 3 + w}, {"effect", "+5 HP"}};
        const std::string id = vendor_id(v);
        out[id] = {
            {"name", id},
            {"greeting", id + ": \"" + prose("WELCOME, TRAVELLER", 1) + "\""},
            {"repeat_greeting", id + ": \"BACK AGAIN?\""},
            {"farewell", id + ": \"MIND THE DARK.\""},
            {"inventory", wares},
            {"exchanges",
             {{{"give", item_id(40 + v % 5)}, {"quantity", 1}, {"receive", {{item_id(0), 1}}}}}},
            {"floor_id", place.floor},
            {"room_id", place.room}};
        // Listed where it stands and, for most, in the room next door too.
        for (size_t k = 0; k < (v == 0 ? 1u : 2u); ++k) {
            // For v = 1, k = 1 lists the vendor in f2_r9 as well; TRAVEL VENDOR is listed only
            // where it stands.
            const RoomPlace& listed = world.places[static_cast<size_t>(v) * 24 + 1 + k];
            Json& room = world.rooms[listed.floor]["rooms"][listed.room];
            if (!room.contains("vendors")) room["vendors"] = Json::array();
            room["vendors"].push_back(id);
        }
    }
    return out;
}

Json settings() {
    // make_winnable later raises bag_capacity and adds to the starting inventory.
    return {{"bag_capacity", 24},
            {"combat",
             {{"base_parry_chance", 55},
              {"block_defense_divisor", 2},
              {"block_flat_bonus", 1},
              {"elite_guard_chance", 30},
              {"elite_heavy_chance", 35},
              {"elite_low_hp_attack_chance", 40},
              {"heavy_dodge_chance", 60},
              {"initiative_die_sides", 20},
              {"minimum_damage_received", 1},
              {"normal_dodge_chance", 45},
              {"passive_defense_divisor", 2},
              {"save_restore_hp", 30},
              {"unarmed_attack_baseline", 5},
              {"unarmed_damage_max", 2},
              {"unarmed_damage_min", 1},
              {"weapon_attack_baseline", 5}}},
            {"container_defaults",
             {{"barrel_capacity", 60},
              {"chest_capacity", 40},
              {"crate_capacity", 0},
              {"burial_capacity", 80},
              {"other_capacity", 25}}},
            {"boss_rewards", {{"max_hp", 10}, {"all_stats", 1}, {"bag_capacity", 6}}},
            {"exploration", {{"torch_dark_room_uses", 5}}},
            {"player",
             {{"attack", 6},
              {"defense", 5},
              {"max_hp", 30},
              {"name", "KORVEN"},
              {"speed", 4},
              {"starting_floor", "surface"},
              {"starting_gold", 0},
              {"starting_hp", 30},
              {"starting_room", "surface"}}},
            {"starting_equipment",
             {{"accessory", "ACCESSORY 0"},
              {"body", nullptr},
              {"head", nullptr},
              {"left_hand", nullptr},
              {"right_hand", nullptr}}},
            {"starting_inventory",
             {{item_id(0), 1}, {item_id(1), 1}, {item_id(2), 1}, {item_id(3), 1}}},
            {"presentation", {{"dialogue_skip", true}}}};
}

// Turns the world into one a player can win; see the usage note at the top.
void make_winnable(Json& rooms, Json& item_defs, Json& vendor_defs, Json& setting_values) {
    // TORCH carries weapon-style fields, and the barriers' burn_tool below is set to name it.
    item_defs["TORCH"] = {{"description", "A PITCH-SOAKED TORCH."},
                          {"weight", 2},
                          {"type", "SGL-B"},
                          {"family", "TORCH"},
                          {"damage_min", 1},
                          {"damage_max", 2},
                          {"crit", 2}};
    item_defs["OIL"] = {{"description", "A FLASK OF LAMP OIL."}, {"weight", 3}};
    item_defs["GOLD COIN"] = {{"description", "A WORN GOLD COIN."}, {"weight", 0}};
    // Room in the bag for every key and flask the way asks for; the authored proportions of
    // item weights fill the shipped 24 long before the last floor.
    setting_values["bag_capacity"] = 120;
    // The hero starts with one torch and one flask, on top of the four starting items.
    setting_values["starting_inventory"]["TORCH"] = 1;
    setting_values["starting_inventory"]["OIL"] = 1;
    // Runs after vendors(), so every vendor, TRAVEL VENDOR included, offers oil at 3.
    for (auto& [id, vendor] : vendor_defs.items())
        vendor["inventory"]["OIL"] = {{"price", 3}};
    // Counts rooms in file order across all floors.
    int index = 0;
    for (auto& [floor, floor_def] : rooms.items())
        for (auto& [room, room_def] : floor_def["rooms"].items()) {
            // Every fourth room, starting with the second, gets six gold coins.
            if (index++ % 4 == 1) room_def["items"]["GOLD COIN"] = 6;
            if (!room_def.contains("barriers")) continue;
            std::vector<std::string> keys;
            for (auto& [route, barrier] : room_def["barriers"].items()) {
                // value() gives an empty kind when the field is absent, and an empty kind matches
                // none of the cases.
                const std::string kind = barrier.value("kind", "");
                if (kind == "OVERGROWTH") barrier["burn_tool"] = "TORCH";
                // Both wall kinds become breakable, whatever b % 3 gave them.
                if (kind == "WALL" || kind == "ROCKY WALL") barrier["breakable"] = true;
                // Only locked gates and doors carry a key, and a shared barrier's key lands on
                // both of its sides.
                if (barrier.contains("key")) keys.push_back(barrier["key"].get<std::string>());
            }
            // Each lock's key lies on the floor in front of it.
            for (const std::string& key : keys)
                room_def["items"][key] = 1;
        }
    // The last room of floor 24 is f24_r8, at the end of the route down.
    Json& last =
        rooms[floor_id(kFloors - 1)]["rooms"][room_id(kFloors - 1, rooms_on(kFloors - 1) - 1)];
    // ENEMY 0, an elite with 3 hp, replaces any enemies listed here and becomes the finale's first
    // boss; erasing the drops does nothing when there are none.
    last["enemies"] = {enemy_id(0)};
    last.erase("enemy_drops");
    last["finale"] = {{"initial_boss", enemy_id(0)},
                      {"victory_text", {"THE LAST DOOR FALLS QUIET.", "IT IS OVER."}}};
}

bool write(const fs::path& path, const Json& value) {
    // Binary mode keeps the newline as written, and trunc replaces any file left by an earlier
    // run.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << value.dump(2) << "\n";
    // Success is read from the stream's state after the dump and the newline are written.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // --winnable is accepted only as the second argument, after the output folder.
    const bool winnable = argc == 3 && std::string(argv[2]) == "--winnable";
    if (argc != 2 && !winnable) {
        std::fprintf(stderr, "usage: synthetic_world_generator OUTPUT_DIR [--winnable]\n");
        // Exit code 2 means wrong usage, and 1 means a file that cannot be written.
        return 2;
    }
    const fs::path dir = argv[1];
    // Creates any missing parent folders; this filesystem call throws when it cannot.
    fs::create_directories(dir);

    // Containers and vendors enter themselves into the rooms that list them, so the rooms are
    // taken once both are built.
    Built world = rooms();
    const Json container_defs = containers(world);
    Json vendor_defs = vendors(world);
    Json item_defs = items();
    Json setting_values = settings();
    // Runs after vendors() so its oil reaches every vendor, and after containers() has added its
    // ids to the room lists.
    if (winnable) make_winnable(world.rooms, item_defs, vendor_defs, setting_values);
    // Each JSON value goes to its own file in this order; the first failed write stops the run and
    // leaves earlier files in place.
    const std::vector<std::pair<std::string, Json>> files = {
        {"rooms.json", world.rooms},
        {"containers.json", container_defs},
        {"enemies.json", enemies()},
        {"items.json", item_defs},
        {"helms.json", wearables("HELM", kHelms)},
        {"armors.json", wearables("ARMOR", kArmors)},
        {"accessories.json", wearables("ACCESSORY", kAccessories)},
        {"weapons.json", weapons()},
        {"vendors.json", vendor_defs},
        {"settings.json", setting_values},
    };
    for (const auto& [name, value] : files) {
        if (!write(dir / name, value)) {
            std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
            return 1;
        }
    }
    return 0;
}
