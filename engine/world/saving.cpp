/*
 * Every load answers with the no-saved-progress line and spends no game time.
 */
#include "engine/world/saving.h"

namespace korven::world {

CommandResult load_game(Game& /*game*/) {
    CommandResult result;
    result.lines = {kNoSavedProgress};
    result.consumed_time = false;
    return result;
}

}  // namespace korven::world
