#include "engine/save/saving.h"

namespace korven::save {

using namespace world;

CommandResult load_game(Game& /*game*/) {
    CommandResult result;
    result.lines = {kNoSavedProgress};
    result.consumed_time = false;
    return result;
}

}  // namespace korven::save
