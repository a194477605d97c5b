#pragma once

#include <string>

#include "engine/content/json.h"

namespace korven::save {

// `value` as the save file holds it: indented by two spaces, every character outside ASCII
// written as a \u escape, and any invalid UTF-8 replaced by U+FFFD; byte for byte the text of
// `value.dump(2, ' ', true, Json::error_handler_t::replace)`. Written directly, without the
// general serializer's per-character work, because a save is mostly plain ASCII and SAVE
// waits on it.
std::string indented_json(const Json& value);

}  // namespace korven::save
