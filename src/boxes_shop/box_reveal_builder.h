#pragma once

namespace engine {
class GameObject;
}

class AddRewardsAnimation;
class BoxOpeningManager;
class PlayerFrameManager;

// Builders of the reward screens every rewarding scene holds: the box reveal and the fly-in.
class BoxRevealBuilder {
public:
    // The reveal window inside `window` (the scene's reveal object, switched off until a
    // reveal starts) and its manager on an object beside it that stays active. The fly-in, when
    // given, receives the last box's coins and diamonds.
    static BoxOpeningManager& Build(engine::GameObject& window, AddRewardsAnimation* flyIn);

    // The fly-in on `canvas`, its icons flying to the counters of `topBar` (when given).
    static AddRewardsAnimation& BuildFlyIn(engine::GameObject& canvas, const PlayerFrameManager* topBar);
};
