#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/barrier_kind.h"
#include "engine/content/json.h"
#include "engine/world/world.h"

namespace korven::world {

// A typed view over one record of the world's barrier registry. The record stays a free-form
// map because it is saved whole; this view is the one place that knows its key names and the
// defaults of keys that may be missing. The view does not own the record.
class Barrier {
  public:
    explicit Barrier(Json& record) : record_(&record) {}

    Json& record() const { return *record_; }

    std::string id() const;
    // Upper-cased; "DOOR" when absent.
    std::string kind() const;
    // What the kind text names, for the rules that tell barriers apart.
    content::BarrierKind kind_type() const;
    // The name shown in views and messages: `name`, else the kind, else "BARRIER", upper-cased.
    std::string name() const;
    // Upper-cased; "CLOSED" when absent.
    std::string state() const;
    void set_state(std::string_view state);
    // Whether the player has learned the state (by examining or changing the barrier).
    bool state_known() const;
    void set_state_known(bool known);
    std::string description() const;
    std::vector<std::string> aliases() const;
    bool breakable() const;

    // Locks and keys.
    std::optional<std::string> key() const;
    std::vector<std::string> keys() const;
    std::vector<std::string> inserted_keys() const;
    void add_inserted_key(std::string_view key);
    bool consume_key() const;

    // Breaking and burning.
    std::optional<std::string> burn_tool() const;
    std::optional<std::string> burn_text() const;
    std::optional<std::string> break_text() const;

    // OVERGROWTH, WALL and ROCKY WALL: only ever destroyed, never opened or unlocked.
    bool is_permanent_obstruction() const;
    // The passage rule: whether this barrier keeps the player from taking its route.
    bool blocks_passage() const;

  private:
    Json* record_;
};

// The barrier on one of the room's routes ("up" and "down" for its stairs): the record the
// room's reference names in the registry, or nullptr when the route has none.
Json* barrier_for(World& world, const Room& room, std::string_view route);
const Json* barrier_for(const World& world, const Room& room, std::string_view route);

}  // namespace korven::world
