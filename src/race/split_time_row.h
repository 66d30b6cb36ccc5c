#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/sprite.h"
#include "race/split_time_data.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace race {

// One row of a split-time table: position, name, nation, misses and the time (the leader's
// own time, the others' gap after a plus sign).
class SplitTimeRow : public engine::Component {
public:
    static constexpr float kGrowTime = 0.5f;

    engine::Handle<engine::Label> positionText;
    engine::Handle<engine::Label> playerNameText;
    engine::Handle<engine::Label> nationalityText;
    engine::Handle<engine::Image> nationalityFlag;
    engine::Handle<engine::Label> missedTargets;
    engine::SpriteRef leaderBackground;
    engine::SpriteRef normalBackground;
    engine::Handle<engine::GameObject> playerTimeHolder;
    engine::Handle<engine::Image> timeBackground;
    engine::Handle<engine::Label> playerTimeText;

    // `leaderTime` is not used: `time` is already the leader's time or the gap.
    void DisplayRow(const SplitTimeData& data, float time, float leaderTime, bool isLeader, bool useAnimation);
    void Playnimation();
    void HideRow();
};

}  // namespace race
