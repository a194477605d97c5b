/*
 * Keeps the torch's state in four player fields: torch_oiled, torch_lit, torch_dark_rooms_left and
 * torch_light_id. OIL refills the dark-room count from the torch_dark_room_uses setting and leaves
 * the torch unlit. LIGHT needs the torch held and oiled. EXTINGUISH keeps the count but clears the
 * oil mark once the count reaches zero. Each new or ended flame increments torch_light_id.
 */
#include "engine/objects/torch.h"

#include <string>
#include <vector>

#include "engine/content/settings.h"
#include "engine/explore/room_view.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/hands.h"
#include "engine/world/name_resolution.h"
#include "engine/world/torch_light.h"

namespace korven::objects {
namespace {

using world::answer;
using world::kTorch;
using world::Player;
using world::refuse;
using world::Time;

constexpr std::string_view kOil = "OIL";

bool names_torch(const std::string& phrase) {
    return world::phrase_matches_name(phrase, kTorch);
}

int uses_per_oil(const Game& game) {
    return world::game_setting(game, content::setting::torch_dark_room_uses);
}

}  // namespace

bool has_accessible_torch(const Game& game) {
    return world::torch_hand(game.player).has_value() ||
           world::carried_item_count(game, kTorch) > 0;
}

CommandResult oil_torch(Game& game, std::string_view typed) {
    const std::string phrase = text::normalize_phrase(typed);
    if (phrase.empty()) return refuse("OIL WHAT?");
    if (!names_torch(phrase)) return refuse("YOU CANNOT OIL " + phrase + ".");
    // The torch is checked before OIL is removed, so a player without a torch keeps the oil.
    if (!has_accessible_torch(game)) return refuse("YOU DO NOT HAVE A TORCH.");
    if (!world::remove_carried_item(game, kOil)) return refuse("YOU DO NOT HAVE OIL.");
    Player& p = game.player;
    p.torch_oiled = true;
    p.torch_lit = false;
    p.torch_dark_rooms_left = uses_per_oil(game);
    return answer({"YOU SOAK THE TORCH WITH OIL.", "THE TORCH IS READY TO BURN."});
}

CommandResult light_torch(Game& game, std::string_view typed) {
    const std::string phrase = text::normalize_phrase(typed);
    if (phrase.empty()) return refuse("LIGHT WHAT?");
    if (!names_torch(phrase)) return refuse("YOU CANNOT LIGHT " + phrase + ".");
    Player& p = game.player;
    if (!world::torch_hand(p)) return refuse("YOU MUST EQUIP THE TORCH FIRST.");
    // A lit torch with no uses left may be lit again. If it is still marked oiled, the count is
    // refilled from the setting without spending OIL.
    if (p.torch_lit && p.torch_dark_rooms_left > 0) return refuse("THE TORCH IS ALREADY LIT.");
    if (!p.torch_oiled) return refuse("THE TORCH NEEDS OIL.");
    p.torch_lit = true;
    if (p.torch_dark_rooms_left == 0) p.torch_dark_rooms_left = uses_per_oil(game);
    ++p.torch_light_id;
    const int uses = p.torch_dark_rooms_left;
    std::vector<std::string> lines = {
        "YOU LIGHT THE TORCH.",
        "IT WILL REVEAL " + std::to_string(uses) + " DARK ROOM" + (uses == 1 ? "." : "S.")};
    // The view is built after torch_lit and the count are set, so it reflects the new flame.
    if (game.world.current_room(p).def->dark) {
        std::vector<std::string> view = explore::room_view_lines(game);
        lines.insert(lines.end(), view.begin(), view.end());
    }
    return answer(std::move(lines));
}

CommandResult extinguish_torch(Game& game, std::string_view typed) {
    std::string phrase = text::normalize_phrase(typed);
    if (phrase.empty()) phrase = kTorch;
    if (!names_torch(phrase)) return refuse("YOU CANNOT PUT OUT " + phrase + ".");
    Player& p = game.player;
    if (!p.torch_lit) return refuse("THE TORCH IS NOT LIT.");
    p.torch_lit = false;
    // Example: put out with 3 uses left, the torch stays oiled and reports 3 DARK-ROOM USES
    // REMAIN. At 0 it loses its oil and needs OIL before LIGHT works again.
    p.torch_oiled = p.torch_dark_rooms_left > 0;
    ++p.torch_light_id;
    const int uses = p.torch_dark_rooms_left;
    return answer({"YOU PUT OUT THE TORCH.", std::to_string(uses) + " DARK-ROOM USE" +
                                                 (uses == 1 ? " REMAINS." : "S REMAIN.")});
}

}  // namespace korven::objects
