#pragma once

#include <cstdint>

#include "boxes_shop/box_opening_info.h"
#include "boxes_shop/box_preview.h"
#include "boxes_shop/boxes_gained.h"

namespace server {

class ScriptContext;

// A race's stars into the player's box slots; what each box received.
BoxesGained AddStars(ScriptContext& c, std::int64_t player, int stars, int stage);

// The box's coins and cards, granted to the player; the reveal record of it.
BoxOpeningInfo GrantBox(ScriptContext& c, std::int64_t player, const BoxPreview& preview, int maxStage);

}  // namespace server
