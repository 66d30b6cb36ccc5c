#pragma once

namespace engine {
class GameObject;
}

class LevelUpWindow;
class PlayerFrameManager;
class XPTooltip;

// Builders of the top bar's player frame, its level tooltip and the level-up window, each
// under `parent` with every reference wired and a rectangle for every object. Screens
// place them in their own top bars.
class PlayerFrameBuilder {
public:
    // The frame, active, along the top edge of `parent`: it draws the profile as soon as it wakes.
    static PlayerFrameManager& Build(engine::GameObject* parent);
    // The tooltip, built inactive until the level is tapped.
    static XPTooltip& BuildXPTooltip(engine::GameObject* parent);
    // The window, built hidden.
    static LevelUpWindow& BuildLevelUpWindow(engine::GameObject* parent);
};
