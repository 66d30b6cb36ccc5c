#pragma once

#include "engine/math.h"

// One nation's outfit colours (red, green, blue, alpha in 0..1). The colour table
// gives the first nine; `Poles` follows `Chest` and `Skis` follows `Suit`.
struct EquipmentColor {
    engine::Color Suit{1.0f};
    engine::Color Chest{1.0f};
    engine::Color Waist{1.0f};
    engine::Color Gloves{1.0f};
    engine::Color Skin{1.0f};
    engine::Color Beard{1.0f};
    engine::Color BootsInner{1.0f};
    engine::Color BootsOuter{1.0f};
    engine::Color Rifle{1.0f};
    engine::Color Poles{1.0f};
    engine::Color Skis{1.0f};
};
