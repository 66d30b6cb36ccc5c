#pragma once

namespace race {

// The race state of one skier; the local skier's state also selects the race clock's scale.
enum class GameState : int {
    PREPARINGRACE = 0,
    SLIDING = 1,
    SHOOTING = 2,
    WAITINGFORCAMERA = 3,
    ONPENALTY = 4,
    FINISHED = 5,
};

enum class GroundType : int { FLAT = 0, UPHILL = 1, DOWNHILL = 2 };

enum class StageType : int { STAND = 0, PRONE = 1 };

}  // namespace race
