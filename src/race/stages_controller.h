#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"

#include <vector>

namespace race {

class ShootingRange;
class ShootingStage;

// The race scene's range controller: the ranges in track order, the local lane's stands, and
// the stand being shot at.
class StagesController : public engine::Component {
public:
    std::vector<engine::Handle<ShootingRange>> shootingRanges;
    engine::Handle<ShootingRange> currentPlayerRange;
    engine::Handle<ShootingStage> currentPlayerStage;
    engine::Handle<ShootingStage> activePlayerStage;

    // Collects every range of the scene, orders them by x and sets up their hit zones.
    void FindRanges();
    void SetLocalStages(int playerPosition);
    void ActivateStage(int playerPosition, int wantedRange);
    void SetNext();
    ShootingRange* GetNextRange() const;
    int GetCurrentStageIndex() const;
    // The lane's stand of every range in order; a range without a stand for the lane is left out.
    std::vector<ShootingStage*> GetPlayerStages(int playerPosition) const;
    ShootingStage* GetPlayerStage(int playerPosition, int wantedIndex) const;
    const std::vector<engine::Handle<ShootingRange>>& GetAllShootingRanges() const { return shootingRanges; }
    void RemoveShootingStage(ShootingRange* range);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SortByX();
    engine::ScopedSubscriptions events_;
};

}  // namespace race
