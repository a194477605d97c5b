#include "engine/save/saving.h"

#include "engine/world/answer.h"

namespace korven::save {

using namespace world;

CommandResult load_game(Game& /*game*/) {
    return refuse(kNoSavedProgress);
}

}  // namespace korven::save
