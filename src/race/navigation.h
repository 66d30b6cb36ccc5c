#pragma once

#include "engine/handle.h"

#include <vector>

namespace race {

class Player;
class ShootingStage;

// A skier's route through the ranges: its lane's stand of every range, in track order.
class Navigation {
public:
    explicit Navigation(Player* player);

    void Init(int playerPosition, bool isLocalPlayer);
    // Stops the skier once its x passes the next stand's starting point.
    void Update();
    void SetNextStage();
    ShootingStage* GetCurrentStage() const;

    std::vector<engine::Handle<ShootingStage>> shootingStages;
    std::vector<int> rangeIndices;  // index of each stand's range in the controller's list
    int currentIndex = 0;
    int playerPosition = 0;
    bool isLocal = false;
    bool hasMoreTargets = false;

private:
    float DestinationX() const;
    engine::Handle<Player> player_;
    mutable int cachedIndex_ = -1;
    mutable float cachedX_ = 0.0f;
};

}  // namespace race
