#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "race/game_state.h"

#include <string>
#include <vector>

namespace race {

class Target;

enum class AimMovement : int { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

// One target stand: where the skier of its lane stops and stands, its targets in shooting
// order, and the small aim grid around the current target's centre.
class ShootingStage : public engine::Component {
public:
    engine::Handle<engine::GameObject> hint;
    StageType stageType = StageType::STAND;
    engine::Handle<engine::GameObject> startingPoint;
    engine::Handle<engine::GameObject> shootingPosition;
    std::string targetsTexture;  // the sixth material's texture of the stand model
    std::vector<engine::Handle<Target>> targets;
    engine::Handle<Target> currentTarget;
    // posibleTargets[column][row], (2·width+1) columns by (2·height+1) rows.
    std::vector<std::vector<engine::Vector3>> posibleTargets;
    int width = 0;
    int height = 0;
    int spacing = 0;
    int currentTargetIndex = 0;

    int xPosInGrid() const { return _xPosInGrid; }
    void SetXPosInGrid(int value);
    int yPosInGrid() const { return _yPosInGrid; }
    void SetYPosInGrid(int value);

    void Init(StageType type, const engine::Vector3& targetPosition, float targetScale);
    void SetCorrectTexture();
    void SetUpNewGrid();
    void CreateGridOfTargets();
    void SetNextTarget();
    bool HasMoreTargets() const { return currentTargetIndex < static_cast<int>(targets.size()); }
    // A value outside the four directions is reported and changes nothing.
    void ChangeAim(AimMovement movement);
    static bool IsAimMovement(int movement);
    static void RefuseMovement(int movement);

    // Before the first frame, for an enabled stand: the grid and the first target.
    void Prepare();
    void Start() override;

private:
    int _xPosInGrid = 0;
    int _yPosInGrid = 0;
    bool prepared_ = false;
};

}  // namespace race
