// Keys that no rule of the game reads: the game accepts and ignores them, so a misspelt key
// silently loses what the author meant.
#include <string>

#include "engine/content/json_fields.h"
#include "engine/content/record_keys.h"
#include "tools/check/warnings.h"

namespace korven::tools {
namespace {

using content::Record;
using Path = content::JsonPositions;

// Holds only the sink. Its methods turn each shape of JSON into calls of record: a single object,
// a list of objects, a named object member, or an object of objects. record is given a path and a
// phrase naming the record, so every warning says both where and what.
class KeyWalk {
  public:
    explicit KeyWalk(WarningSink& sink) : sink_(sink) {}

    // Warns of each unknown key of `object`, found at `path`; `what` names the record.
    void record(Record kind, const Json* object, const std::string& path, const std::string& what) {
        // Absent members and values that are not objects are skipped silently, since only objects
        // have keys to check.
        if (object == nullptr || !object->is_object()) return;
        // The known keys are fetched once per record and used only for the suggestion; the test
        // itself goes through is_known_key.
        const auto known = content::keys_of(kind);
        for (const auto& [key, value] : object->items()) {
            if (content::is_known_key(kind, key)) continue;
            std::string text = "unknown key `" + key + "` in " + what + "; ";
            // An empty result from nearest_key means it has no suggestion, and that selects the
            // second wording.
            if (std::string_view near = nearest_key(key, known); !near.empty())
                text += "did you mean `" + std::string(near) + "`?";
            else
                text += "no rule reads it: correct or remove it";
            // The warning points at the unknown key itself, one level below the record's path.
            sink_.add(at(path, key), std::move(text));
        }
    }

    // Each object of a list member, as records of one kind: "recovery item 0 of enemy X".
    void list(Record kind, const Json& owner, std::string_view member, const std::string& path,
              const std::string& owner_what) {
        const Json* entries = content::find_member(owner, member);
        if (entries == nullptr || !entries->is_array()) return;
        // The index i appears both in the path, after the member name, and in the phrase, after
        // the record's name.
        for (size_t i = 0; i < entries->size(); ++i)
            record(kind, &(*entries)[i], at(at(path, member), std::to_string(i)),
                   std::string(content::record_name(kind)) + " " + std::to_string(i) + " of " +
                       owner_what);
    }

    // The object member of `owner`, as a record of its own: "trap of container X".
    void member(Record kind, const Json& owner, std::string_view name, const std::string& path,
                const std::string& owner_what) {
        // The phrase uses the member's name, not the record's, so heavy and fire, both
        // TelegraphedAttack records, read "heavy of enemy X" and "fire of enemy X".
        record(kind, content::find_member(owner, name), at(path, name),
               std::string(name) + " of " + owner_what);
    }

    // Each object of an object member: the passages of a room, keyed by route.
    void keyed(Record kind, const Json& owner, std::string_view name, const std::string& path,
               const std::string& owner_what) {
        // Each value is checked under its own key, which appears in both the path and the phrase;
        // a member that is absent or is not an object adds nothing.
        const Json* entries = content::find_member(owner, name);
        if (entries == nullptr || !entries->is_object()) return;
        for (const auto& [key, value] : entries->items())
            record(kind, &value, at(at(path, name), key),
                   std::string(content::record_name(kind)) + " " + key + " of " + owner_what);
    }

    // Public and static, so the walk functions below build their paths the same way the methods
    // do.
    static std::string at(std::string path, std::string_view part) {
        Path::append(path, part);
        return path;
    }

  private:
    WarningSink& sink_;
};

// Each floor is checked as a Floor record before its rooms. Each room is checked before its
// passages, barriers, exit locks, enemy drops and finale.
void walk_rooms(KeyWalk& walk, const Json& section) {
    for (const auto& [floor_id, floor] : section.items()) {
        const std::string floor_path = Path::path({"rooms", floor_id});
        walk.record(Record::Floor, &floor, floor_path, "floor " + floor_id);
        const Json* rooms = content::find_member(floor, "rooms");
        if (rooms == nullptr) continue;
        for (const auto& [room_id, room] : rooms->items()) {
            const std::string path = KeyWalk::at(KeyWalk::at(floor_path, "rooms"), room_id);
            const std::string what = "room " + room_id;
            walk.record(Record::Room, &room, path, what);
            walk.keyed(Record::Passage, room, "passages", path, what);
            walk.keyed(Record::Barrier, room, "barriers", path, what);
            walk.keyed(Record::ExitLock, room, "locked_exits", path, what);
            walk.list(Record::EnemyDrop, room, "enemy_drops", path, what);
            walk.member(Record::Finale, room, "finale", path, what);
        }
    }
}

void walk_containers(KeyWalk& walk, const Json& section) {
    for (const auto& [id, container] : section.items()) {
        const std::string path = Path::path({"containers", id});
        const std::string what = "container " + id;
        walk.record(Record::Container, &container, path, what);
        walk.member(Record::Trap, container, "trap", path, what);
        walk.list(Record::EnemyDrop, container, "released_enemy_drops", path, what);
    }
}

void walk_vendors(KeyWalk& walk, const Json& section) {
    for (const auto& [id, vendor] : section.items()) {
        const std::string path = Path::path({"vendors", id});
        const std::string what = "vendor " + id;
        walk.record(Record::Vendor, &vendor, path, what);
        walk.keyed(Record::Ware, vendor, "inventory", path, what);
        walk.list(Record::Exchange, vendor, "exchanges", path, what);
    }
}

// The sections are read straight from the whole content object, so a missing section is simply
// skipped. All five share the Item record and differ only in the noun used in messages.
void walk_items(KeyWalk& walk, const Json& content) {
    constexpr std::pair<std::string_view, std::string_view> kSections[] = {
        {"items", "item"},   {"weapons", "weapon"},        {"helms", "helm"},
        {"armors", "armor"}, {"accessories", "accessory"},
    };
    for (const auto& [section, noun] : kSections) {
        const Json* entries = content::find_member(content, section);
        if (entries == nullptr) continue;
        for (const auto& [id, item] : entries->items()) {
            const std::string path = Path::path({section, id});
            const std::string what = std::string(noun) + " " + id;
            walk.record(Record::Item, &item, path, what);
            walk.list(Record::StatusEffect, item, "status_effects", path, what);
            walk.member(Record::ItemEffect, item, "effect", path, what);
        }
    }
}

// Besides the enemy itself, ten nested members are checked for each enemy: six single objects and
// four lists.
void walk_enemies(KeyWalk& walk, const Json& section) {
    for (const auto& [id, enemy] : section.items()) {
        const std::string path = Path::path({"enemies", id});
        const std::string what = "enemy " + id;
        walk.record(Record::Enemy, &enemy, path, what);
        walk.member(Record::Special, enemy, "special", path, what);
        walk.member(Record::TelegraphedAttack, enemy, "heavy", path, what);
        walk.member(Record::TelegraphedAttack, enemy, "fire", path, what);
        walk.member(Record::Guard, enemy, "guard", path, what);
        walk.member(Record::Parry, enemy, "parry", path, what);
        walk.member(Record::Disarm, enemy, "disarm", path, what);
        walk.list(Record::RecoveryItem, enemy, "recovery_items", path, what);
        walk.list(Record::Whetstone, enemy, "whetstones", path, what);
        walk.list(Record::CarriedItem, enemy, "carried_items", path, what);
        walk.list(Record::BattlePhase, enemy, "battle_sequence", path, what);
    }
}

// The settings object is checked once as a whole, then each of its seven sub-objects under its own
// record. A missing sub-object arrives as null and is skipped by record.
void walk_settings(KeyWalk& walk, const Json& section) {
    const std::string path = Path::path({"settings"});
    walk.record(Record::Settings, &section, path, "settings");
    constexpr std::pair<std::string_view, Record> kSections[] = {
        {"player", Record::SettingsPlayer},
        {"combat", Record::SettingsCombat},
        {"exploration", Record::SettingsExploration},
        {"container_defaults", Record::SettingsContainerDefaults},
        {"boss_rewards", Record::SettingsBossRewards},
        {"starting_equipment", Record::SettingsStartingEquipment},
        {"presentation", Record::SettingsPresentation},
    };
    for (const auto& [name, kind] : kSections)
        walk.record(kind, content::find_member(section, name), KeyWalk::at(path, name),
                    "settings." + std::string(name));
}

}  // namespace

// Any missing top-level section is replaced by an empty object, so its walk finds nothing. The
// sections are walked in a fixed order, which fixes the order in which warnings reach the sink.
void warn_unknown_keys(const Json& content, WarningSink& sink) {
    KeyWalk walk(sink);
    auto section = [&](std::string_view name) -> const Json& {
        // static, so the reference returned for a missing section stays valid after the lambda
        // returns.
        static const Json kEmpty = Json::object();
        const Json* found = content::find_member(content, name);
        return found != nullptr ? *found : kEmpty;
    };
    walk_rooms(walk, section("rooms"));
    walk_containers(walk, section("containers"));
    walk_enemies(walk, section("enemies"));
    walk_items(walk, content);
    walk_vendors(walk, section("vendors"));
    walk_settings(walk, section("settings"));
}

}  // namespace korven::tools
