/*
 * Builds the shared `RoomDef` for one room from its authored JSON record. `name` and `desc` are
 * read with `at`, so they must be present; every other member is optional and falls back to an
 * empty object or array, `nullopt`, `false` or the default locked message. Stair targets and the
 * stair unlock come from short arrays through the helpers above `read_room_def`. Each barrier gets
 * an id, written or derived, in `barriers`, while its full record stays in `barrier_records`.
 */
#include "engine/content/room_def.h"

#include "engine/content/json_fields.h"
#include "engine/text/case.h"

namespace korven::content {
namespace {

// The member, or an empty value of `kind` where it is absent.
Json copy_or(const Json& record, std::string_view key, Json::value_t kind) {
    // Returns a copy, so the `RoomDef` owns its value apart from the parsed record; when the key
    // is absent, the result is an empty value of `kind`.
    const Json* v = find_member(record, key);
    return v != nullptr ? *v : Json(kind);
}

std::optional<RoomRef> room_ref(const Json& record, std::string_view key) {
    const Json* v = find_member(record, key);
    // A missing member, a non-array or an array with fewer than two elements gives no reference;
    // elements past the second are ignored.
    if (v == nullptr || !v->is_array() || v->size() < 2) return std::nullopt;
    return RoomRef{plain_text((*v)[0]), plain_text((*v)[1])};
}

std::optional<StairUnlock> stair_unlock(const Json& record) {
    const Json* v = find_member(record, "stair_up_unlocks");
    // Needs floor, room and side in that order; an array with fewer than three elements gives no
    // unlock.
    if (v == nullptr || !v->is_array() || v->size() < 3) return std::nullopt;
    return StairUnlock{plain_text((*v)[0]), plain_text((*v)[1]), plain_text((*v)[2])};
}

}  // namespace

RoomDef read_room_def(const std::string& floor_id, const std::string& room_id, const Json& def) {
    RoomDef room;
    room.id = room_id;
    room.floor_id = floor_id;
    room.name = plain_text(def.at("name"));
    room.desc = plain_text(def.at("desc"));
    room.exits = copy_or(def, "exits", Json::value_t::object);
    room.stair_up = room_ref(def, "stair_up");
    room.stair_down = room_ref(def, "stair_down");
    room.items = item_stacks(find_member(def, "items"));
    room.containers = text_list(def, "containers");
    room.vendors = text_list(def, "vendors");
    room.enemies = text_list(def, "enemies");
    room.dark = truthy_member(def, "dark");
    room.is_altar = truthy_member(def, "is_altar");
    room.stair_up_unlocks = stair_unlock(def);
    room.stair_up_key = optional_text(def, "stair_up_key");
    // Only a written message replaces `kDefaultLockedMessage`, which the field already holds.
    if (const Json* message = find_member(def, "stair_up_locked_message"))
        room.stair_up_locked_message = plain_text(*message);
    room.locked_exits = copy_or(def, "locked_exits", Json::value_t::object);
    room.barrier_records = copy_or(def, "barriers", Json::value_t::object);
    for (const auto& [direction, entry] : room.barrier_records.items()) {
        // A null id is no id: naming it "NULL" would merge unrelated barriers.
        const Json* authored_id = find_member(entry, "id");
        // An explicit null falls through to the derived id below, just as a missing `id` does.
        if (authored_id != nullptr && authored_id->is_null()) authored_id = nullptr;
        // For floor "crypt", room "hall" and direction "north" with no id, `text::upper` receives
        // "crypt_hall_north_BARRIER".
        std::string id =
            text::upper(authored_id ? plain_text(*authored_id)
                                    : floor_id + "_" + room_id + "_" + direction + "_BARRIER");
        // Only the id is kept per direction here; the record as written stays in
        // `barrier_records`.
        room.barriers[direction] = Json{{"id", std::move(id)}};
    }
    room.passages = copy_or(def, "passages", Json::value_t::object);
    room.enemy_drops = copy_or(def, "enemy_drops", Json::value_t::array);
    room.finale = copy_or(def, "finale", Json::value_t::object);
    room.stair_down_locked = truthy_member(def, "stair_down_locked");
    room.stair_down_key = optional_text(def, "stair_down_key");
    if (const Json* message = find_member(def, "stair_down_locked_message"))
        room.stair_down_locked_message = plain_text(*message);
    return room;
}

}  // namespace korven::content
