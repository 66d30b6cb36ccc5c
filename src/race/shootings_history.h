#pragma once

#include "engine/component.h"
#include "engine/handle.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace race {

struct PlayerData;

// The shooting panel's record of the player: name, flag, country and race position, and one
// cell per finished range with its misses, which pops in when the range ends.
class ShootingsHistory : public engine::Component {
public:
    static constexpr float kCellWidth = 68.0f;

    std::shared_ptr<PlayerData> playerData;
    engine::Handle<engine::Label> currentPosition;
    engine::Handle<engine::Label> playerName;
    engine::Handle<engine::Label> nationality;
    engine::Handle<engine::Image> flagImage;
    std::vector<engine::Handle<engine::Label>> shootingOutcome;

    void SetPanel();
    void UpdateRangeOutcome(int rangeindex, int missedShots);

    void Start() override;

private:
    void ShowIdentity();
};

}  // namespace race
