#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "race/game_state.h"

#include <vector>

namespace race {

class ShootingStage;

// One range of the track: its stage type and one stand per lane (index = start position).
class ShootingRange : public engine::Component {
public:
    StageType stageType = StageType::STAND;
    std::vector<engine::Handle<ShootingStage>> shootingStages;
    int width = 0;
    int height = 0;
    int bossSpacing = 0;

    // Copies the grid values into every stand (a layout aid).
    void SetNewGridSettings();
    // Applies the hit-zone geometry of the stage type to every stand's targets.
    void SetUp();
    void OnDestroy() override;
};

}  // namespace race
