#pragma once

#include <cstdint>
#include <string>

#include "boxes_shop/box_opening_info.h"
#include "boxes_shop/box_preview.h"
#include "boxes_shop/boxes_gained.h"
#include "cards/equipment_info.h"

namespace server {

class ScriptContext;

// A race's stars into the player's box slots; what each box received.
BoxesGained AddStars(ScriptContext& c, std::int64_t player, int stars, int stage);

// The box's coins and cards, granted to the player; the reveal record of it.
// Cards of one catalogue card; one that the player did not own arrives at its rarity's first level.
CardGained GrantCard(ScriptContext& c, std::int64_t player, const EquipmentInfo& card, int count);

// A reward by its code, granted to the player, and the reply that reveals it: empty for coins ("c")
// and diamonds ("d") of `amount`, "Card;id;gained;0;new" for `amount` cards of card "e" + id, the
// box record for the box of a size at the player's stage ("br" + size) or a catalogue box ("b" + id).
// A code the server cannot grant stops the request.
std::string GrantReward(ScriptContext& c, std::int64_t player, const std::string& code, int amount);

BoxOpeningInfo GrantBox(ScriptContext& c, std::int64_t player, const BoxPreview& preview, int maxStage);

}  // namespace server
