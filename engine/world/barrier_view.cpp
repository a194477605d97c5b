/*
 * Implements the Barrier accessors as reads and writes on the one JSON record the view points at,
 * with every key spelled once below. Getters supply fixed defaults when a key is missing, and
 * setters write straight into the record. blocks_passage combines state() with the
 * permanent-obstruction test. barrier_for follows a room's route reference through its id into the
 * world's barrier registry.
 */
#include "engine/world/barrier_view.h"

#include <utility>

#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/world/barrier_state.h"

namespace korven::world {
namespace {

constexpr std::string_view kId = "id";
constexpr std::string_view kKind = "kind";
constexpr std::string_view kName = "name";
constexpr std::string_view kState = "state";
constexpr std::string_view kStateKnown = "state_known";
constexpr std::string_view kDescription = "description";
constexpr std::string_view kAliases = "aliases";
constexpr std::string_view kBreakable = "breakable";
constexpr std::string_view kKey = "key";
constexpr std::string_view kKeys = "keys";
constexpr std::string_view kInsertedKeys = "inserted_keys";
constexpr std::string_view kConsumeKey = "consume_key";
constexpr std::string_view kBurnTool = "burn_tool";
constexpr std::string_view kBurnText = "burn_text";
constexpr std::string_view kBreakText = "break_text";

}  // namespace

std::string Barrier::id() const {
    return content::optional_text(*record_, kId).value_or("");
}

std::string Barrier::kind() const {
    std::optional<std::string> kind = content::optional_text(*record_, kKind);
    // An empty kind string counts as absent, so both cases give DOOR.
    return kind && !kind->empty() ? text::upper(*kind) : "DOOR";
}

content::BarrierKind Barrier::kind_type() const {
    return content::barrier_kind_named(kind());
}

std::string Barrier::name() const {
    // Tries name first, then kind, and an empty text falls through to the next key; name "" with
    // kind "gate" gives GATE.
    for (std::string_view key : {kName, kKind})
        if (std::optional<std::string> text = content::optional_text(*record_, key);
            text && !text->empty())
            return text::upper(*text);
    return "BARRIER";
}

std::string Barrier::state() const {
    std::optional<std::string> state = content::optional_text(*record_, kState);
    // Unlike kind, an empty state string stays empty rather than defaulting to CLOSED.
    return state ? text::upper(*state) : "CLOSED";
}

void Barrier::set_state(std::string_view state) {
    (*record_)[std::string(kState)] = std::string(state);
}

bool Barrier::state_known() const {
    return content::truthy_member(*record_, kStateKnown);
}

void Barrier::set_state_known(bool known) {
    (*record_)[std::string(kStateKnown)] = known;
}

std::string Barrier::description() const {
    return content::optional_text(*record_, kDescription).value_or("");
}

std::vector<std::string> Barrier::aliases() const {
    return content::text_list(*record_, kAliases);
}

bool Barrier::breakable() const {
    return content::truthy_member(*record_, kBreakable);
}

std::optional<std::string> Barrier::key() const {
    return content::optional_text(*record_, kKey);
}

std::vector<std::string> Barrier::keys() const {
    return content::text_list(*record_, kKeys);
}

std::vector<std::string> Barrier::inserted_keys() const {
    return content::text_list(*record_, kInsertedKeys);
}

void Barrier::add_inserted_key(std::string_view key) {
    Json& list = (*record_)[std::string(kInsertedKeys)];
    // A missing or non-array value is replaced by a fresh array before the append, and whatever
    // was there is dropped.
    if (!list.is_array()) list = Json::array();
    list.push_back(std::string(key));
}

bool Barrier::consume_key() const {
    return content::truthy_member(*record_, kConsumeKey);
}

std::optional<std::string> Barrier::burn_tool() const {
    return content::optional_text(*record_, kBurnTool);
}

std::optional<std::string> Barrier::burn_text() const {
    return content::optional_text(*record_, kBurnText);
}

std::optional<std::string> Barrier::break_text() const {
    return content::optional_text(*record_, kBreakText);
}

bool Barrier::is_permanent_obstruction() const {
    return world::is_permanent_obstruction(*record_);
}

bool Barrier::blocks_passage() const {
    const std::string current = state();
    // A permanent obstruction blocks until it is BROKEN, whatever other state it holds.
    if (is_permanent_obstruction()) return current != "BROKEN";
    // Any other barrier blocks only when LOCKED or CLOSED; OPEN, BROKEN or an unknown state lets
    // the player through.
    return current == "LOCKED" || current == "CLOSED";
}

const Json* barrier_for(const World& world, const Room& room, std::string_view route) {
    const Json* reference = content::find_member(room.def->barriers, route);
    if (reference == nullptr) return nullptr;
    const Json* id = content::find_member(*reference, kId);
    // A reference with no id, or a null id, means the route has no barrier.
    if (id == nullptr || id->is_null()) return nullptr;
    // Registry keys are matched upper-cased, so a lowercase id in the room still finds its record.
    return content::find_member(world.barriers, text::upper(content::plain_text(*id)));
}

Json* barrier_for(World& world, const Room& room, std::string_view route) {
    // Reuses the const lookup and strips const from its result, since the world it was given is
    // itself mutable.
    return const_cast<Json*>(barrier_for(std::as_const(world), room, route));
}

}  // namespace korven::world
