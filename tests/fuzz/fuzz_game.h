#pragma once

#include <memory>

#include "engine/content/content_tables.h"

// What the targets that play a game share.

namespace korven::fuzz {

// The shipped world's tables, loaded and validated once per process.
std::shared_ptr<const content::ContentTables> shipped_tables();

// Points the game's saving at a scratch folder of this process, with no save in it: every
// input starts as a game that has never been saved, whatever the inputs before it saved.
void start_without_save();

}  // namespace korven::fuzz
