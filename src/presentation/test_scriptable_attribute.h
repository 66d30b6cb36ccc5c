#pragma once

#include <string>
#include <vector>

#include "engine/ui/sprite.h"

// The description of one attribute, one asset per attribute id (1 to 11): its icon
// and name, the total at which its bar is full, the slots whose cards carry it, an
// explanation, and the in-game effect at a total of 0 and at `maximumValue`. The
// shared display data holds all of them and finds one by `ID`.
struct TestScriptableAttribute {
    int ID = 0;
    engine::SpriteRef Icon;
    std::string Name;
    std::string nameTranslationKey;
    int maximumValue = 0;
    // Slots 1 to 5, in display order.
    std::vector<int> slotInfluence;
    std::string Info;
    std::string infoTranslationKey;
    float MinInGamevalue = 0.0f;
    float MaxInGamevalue = 0.0f;
    // Written after the in-game effect; empty means the effect is shown as stars.
    std::string InGameUnit;
};
