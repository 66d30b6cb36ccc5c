#pragma once

#include <vector>

#include "competitions/stage_info.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class EquipmentSlot;
class UIWindow;

// The pop-up that greets a new stage: its name and picture, its two venues, the cards it
// unlocks and its milestone rewards. Closing it asks for a store review.
class StageUpWindow : public engine::Component {
public:
    static constexpr int kRewardPlaces = 8;

    engine::Handle<engine::Label> StageNameText, BlueVenueText, RedVenueText;
    engine::Handle<engine::Image> ArenaImage, RedFlag, BlueFlag;
    engine::Handle<engine::GameObject> NewResortsGroup, CardRewardsGroup;
    std::vector<engine::Handle<engine::GameObject>> CardGO;
    std::vector<engine::Handle<EquipmentSlot>> CardUnlocks;
    std::vector<engine::Handle<engine::GameObject>> RewardPlaces, RightTunnels;
    std::vector<engine::Handle<engine::Label>> RewardMilestoneTexts, RewardAmountTexts;
    std::vector<engine::Handle<engine::Image>> RewardButtonImages;
    engine::Handle<UIWindow> thisUIWindow;
    StageInfo thisStageInfo;

    void ShowStageUpWindow();
    void ShowStageRewards(const StageInfo& stage);
    void CloseStageUpWindow();
};
