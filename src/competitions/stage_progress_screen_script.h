#pragma once

#include <string>
#include <vector>

#include "competitions/stage_info.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/single_instance.h"
#include "engine/tween.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

class PlayerFrameManager;
class StageProgressPrefabScript;

// The trophy road: one card per stage from stage 1, each with the player's current and
// season-best trophies between the stage's start and the next one, the collected
// milestone rewards, and a collect button on the first reward not yet collected.
class StageProgresssScreenScript : public engine::Component, public engine::SingleInstance<StageProgresssScreenScript> {
public:
    static constexpr int kNone = 99;
    static constexpr float kSnapSeconds = 0.2f;

    engine::Handle<engine::RectTransform> Content;
    std::vector<engine::Handle<StageProgressPrefabScript>> StageScripts;
    int snapToIndex = kNone;
    int reward_index = kNone;
    engine::Handle<PlayerFrameManager> TopBar;
    StageInfo localStageInfo;

    static StageProgresssScreenScript* Instance() { return instance(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadStageScreen();
    void SnapTo(engine::RectTransform& target);
    // Slides the strip back to its start.
    void ResetContent(float seconds);

private:
    bool claimed_ = false;
    engine::ScopedSubscriptions enabled_;
    engine::Tween move_;
};

// One card of the trophy road.
class StageProgressPrefabScript : public engine::Component {
public:
    engine::Handle<engine::Image> CurrentFill, SeasonBestFill, VenuesBackground;
    std::vector<engine::Handle<engine::Image>> Hexagons;
    engine::SpriteRef BigHexagonCollected, HexagonCollected, VenuesGreen;
    std::vector<engine::Handle<engine::RectTransform>> RewardPlaces;
    engine::Handle<engine::Button> CollectButton;
    engine::Handle<engine::Label> StageNameText;
    int reward_nr = 0;
    StageInfo localStageInfo;
    int stageMax = 0;
    float currentPercentage = 0.0f;

    void Awake() override;

    void ShowStageRewards(const StageInfo& stage);
    void CollectReward();
    // The fill of a trophy count between a stage's first milestone and `stageMax`.
    static float Fill(int trophies, int first, int stageMax);

private:
    engine::Routine CollectRewardIE(int rewardNr, StageInfo stage);
};
