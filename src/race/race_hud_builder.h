#pragma once

namespace engine {
class GameObject;
}

namespace race {

// Builds the race screen: the HUD numbers with their bars and fade groups, the split-time
// table and the range bar at the top, each object with its rectangle on a 1920 x 1080 screen
// (the shooting panel belongs to the shooting controls, RaceControlsBuilder). Tests and the
// window draw the same tree.
class RaceHudBuilder {
public:
    static constexpr int kRangeIcons = 4;
    static constexpr int kTargetsPerStand = 5;

    RaceHudBuilder() = delete;
    // Creates the canvas "RaceCanvas" under `parent` (null: a root of the scene being built).
    static engine::GameObject& Build(engine::GameObject* parent = nullptr);
};

}  // namespace race
