#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/json.h"

namespace korven::content {

// Tests the whole content map; throws ContentValidationError with the first fault found. The
// order of the checks is fixed, so content with several faults always reports the same one.
void validate_content(const Json& content);

// The container kinds the containers file may name.
inline constexpr std::string_view CONTAINER_KINDS[] = {"CHEST",       "BARREL", "CRATE", "CORPSE",
                                                       "SARCOPHAGUS", "COFFIN", "ALTAR"};

// Room names that a room's enemy list may carry without an enemies entry.
bool is_authored_enemy_display_label(std::string_view id);

// The rule builders; each throws ContentValidationError with its message form.
void require_mapping(const Json& value, const std::string& label);
void require_field(const Json& record, std::string_view field, const std::string& label);
void require_int(const Json& value, const std::string& label,
                 std::optional<long long> minimum = std::nullopt);
void require_bool(const Json& value, const std::string& label);
void validate_damage(const Json& record, const std::string& label);

std::set<std::string, std::less<>> item_ids(const Json& content);
std::set<std::pair<std::string, std::string>> room_ids(const Json& content);

}  // namespace korven::content
