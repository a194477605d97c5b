/*
 * Maps each Record kind to the name shown for it and to its list of known member keys, all through
 * one table. The table's order is checked at compile time, so finding a row is a plain array
 * index. keys_of, record_name and is_known_key all read through that row.
 */
#include "engine/content/record_keys.h"

namespace korven::content {
namespace {

// One table row: the record, the name shown for it and the keys known for it.
struct RecordRow {
    Record record;
    std::string_view name;
    std::span<const std::string_view> keys;
};

// In the order of the enum, so a record is its own row number.
constexpr RecordRow kRecords[] = {
    {Record::Floor, "floor", record_keys::floor},
    {Record::Room, "room", record_keys::room},
    {Record::Passage, "passage", record_keys::passage},
    {Record::Barrier, "barrier", record_keys::barrier},
    {Record::ExitLock, "exit lock", record_keys::exit_lock},
    {Record::EnemyDrop, "enemy drop", record_keys::enemy_drop},
    {Record::Finale, "finale", record_keys::finale},
    {Record::Container, "container", record_keys::container},
    {Record::Trap, "trap", record_keys::trap},
    {Record::Vendor, "vendor", record_keys::vendor},
    {Record::Ware, "ware", record_keys::ware},
    {Record::Exchange, "exchange", record_keys::exchange},
    {Record::Item, "item", record_keys::item},
    {Record::StatusEffect, "status effect", record_keys::status_effect},
    {Record::ItemEffect, "effect", record_keys::item_effect},
    {Record::Enemy, "enemy", record_keys::enemy},
    {Record::Special, "special", record_keys::special},
    {Record::TelegraphedAttack, "telegraphed attack", record_keys::telegraphed_attack},
    {Record::Guard, "guard", record_keys::guard},
    {Record::Parry, "parry", record_keys::parry},
    {Record::Disarm, "disarm", record_keys::disarm},
    {Record::RecoveryItem, "recovery item", record_keys::recovery_item},
    {Record::Whetstone, "whetstone", record_keys::whetstone},
    {Record::CarriedItem, "carried item", record_keys::carried_item},
    {Record::BattlePhase, "battle phase", record_keys::battle_phase},
    {Record::Settings, "settings", record_keys::settings},
    {Record::SettingsPlayer, "settings section", record_keys::settings_player},
    {Record::SettingsCombat, "settings section", record_keys::settings_combat},
    {Record::SettingsExploration, "settings section", record_keys::settings_exploration},
    {Record::SettingsContainerDefaults, "settings section",
     record_keys::settings_container_defaults},
    {Record::SettingsBossRewards, "settings section", record_keys::settings_boss_rewards},
    {Record::SettingsStartingEquipment, "settings section",
     record_keys::settings_starting_equipment},
    {Record::SettingsPresentation, "settings section", record_keys::settings_presentation},
};

// True only if each row's record, taken as a number, equals the row's index. The static_assert
// below stops the build when a row is out of place.
constexpr bool rows_in_enum_order() {
    for (std::size_t i = 0; i < std::size(kRecords); ++i)
        if (static_cast<std::size_t>(kRecords[i].record) != i) return false;
    return true;
}
static_assert(rows_in_enum_order());

// Indexes by the enum value, which the order check above guarantees is the record's own row.
const RecordRow& row(Record record) {
    return kRecords[static_cast<std::size_t>(record)];
}

}  // namespace

std::span<const std::string_view> keys_of(Record record) {
    return row(record).keys;
}

// Several settings sections share the name "settings section", so a name alone does not identify
// one record.
std::string_view record_name(Record record) {
    return row(record).name;
}

// A linear search of the record's key list that compares whole texts, so case and spacing must
// match exactly.
bool is_known_key(Record record, std::string_view key) {
    for (std::string_view known : keys_of(record))
        if (known == key) return true;
    return false;
}

}  // namespace korven::content
