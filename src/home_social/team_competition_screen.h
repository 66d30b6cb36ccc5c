/*
 * Declares the component behind the team competition page. One call fills the public state and the
 * linked widgets, the frame update works from that state, and the two collect methods share one
 * private request routine.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "boxes_shop/box_preview.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "home_social/team_info.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class LocalizedText;
class UIWindow;

// The team competition: the team's progress through the reward stages, the boxes of the
// stage reached and of the next one, the time left, the members by contribution and the
// two collect buttons of the team boxes.
class TeamCompetitionScreen : public engine::Component {
public:
    // Box sizes that, together with a stage, pick a box from the catalogue.
    static constexpr int kNormalBoxSize = 4;
    static constexpr int kPremiumBoxSize = 5;
    static TeamCompetitionScreen* instance() { return instance_.Get(); }

    TeamCompetitionInfo QuestInfo;
    ::TeamInfo teamInfo;
    std::vector<TeamPlayerInfo> Members;
    TeamPlayerInfo myInfo;
    bool hasQuest = false;
    // Unclamped ratio of the team's total to the required one; it can exceed 1.
    float FillPercentage = 0.0f;
    int RewardStage = 0;
    // Unix time of the end, 0 when the date could not be parsed.
    std::int64_t endTime = 0;
    // Taken once per fill and not counted down.
    std::int64_t time_rem = 0;
    BoxPreview NormalBox, PremiumBox, NextNormalBox, NextPremiumBox;

    engine::Handle<UIWindow> Window, premiumLock, premiumRewardsWindow, NormalCollectCanvas, PremiumCollectCanvas;
    engine::Handle<engine::GameObject> CantCompeteGO, TeamMembersParent;
    engine::Handle<engine::Label> TeamNameText, MemberCountText, FillText, QuestDescriptionText, NormalRewardStageText,
        PremiumRewardStageText, CoinsText, CardsText, PremiumCoinsText, PremiumCardsText, NextCoinsText, NextCardsText,
        PremiumNextCoinsText, PremiumNextCardsText, RemainingTimeText, NormalCollectLabel, PremiumCollectLabel;
    engine::Handle<LocalizedText> RemainingLocText, CollectedNormal, CollectedPremium, QuestDescriptionLoc;
    engine::Handle<engine::Image> Fill, TeamLogo, NormalBoxImage, PremiumBoxImage;
    engine::Handle<engine::Button> CollectNormalRewardButton, CollectPremiumRewardButton;
    // Builds one row under the given parent; while it is empty, no member rows are made.
    std::function<engine::GameObject&(engine::GameObject* parent)> MemberRow;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowTeamCompetitionScreen();
    void CollectNormalReward();
    void CollectPremiumReward();

private:
    engine::Routine CollectRewardIE(int premium);
    void ShowCollectArea(const engine::Handle<UIWindow>& area, bool shown);

    // True from the start of a box request until its reply is back.
    bool collecting_ = false;
    static inline engine::Handle<TeamCompetitionScreen> instance_;
};
