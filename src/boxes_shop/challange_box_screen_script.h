#pragma once

#include <string>
#include <vector>

#include "boxes_shop/challange.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/single_instance.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class ScrollList;
}  // namespace engine

class ChallangeBoxScript;
class LocalizedText;
class SeasonBowlScript;
class UIWindow;

// The home screen's button of the season task track: a progress bar of the current task.
class ChallangeBoxButtonScript : public engine::Component {
public:
    engine::Handle<engine::Image> FillImage;
    engine::Handle<engine::GameObject> NormalButton, NormalText, ReadyButton, ReadyText;
    float MaxValue = 0.0f, CurrentValue = 0.0f, FillPercentage = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void UpdateFillBar();
    void ShowChallangeBox();
    // Closing needs nothing of the button: the track's own back button closes it too.
    static void HideChallengeBox();

private:
    engine::ScopedSubscriptions enabled_;
};

// The full-screen season task track: 35 numbered stages, each with a normal and a
// premium reward; the current task, its unlock wait, the season's end and the skip.
class ChallangeBoxScreenScript : public engine::Component, public engine::SingleInstance<ChallangeBoxScreenScript> {
public:
    static constexpr int kStages = 35;
    static constexpr int kSkipPrice = 100;

    int Season = 0;
    ::Challange CurrentChallange;
    engine::Handle<engine::ScrollList> ScrollView;
    engine::Handle<engine::RectTransform> Content;
    engine::Handle<engine::Image> FillImage;
    engine::Handle<engine::Label> FillText, TaskText, SeasonEndText, TaskNumberText, SeasonTitleText, TimeText;
    engine::Handle<LocalizedText> TaskLocText, SeasonEndLocText, SeasonTitleLocText;
    engine::Handle<UIWindow> PrevSeason, NextSeason;
    engine::Handle<engine::GameObject> SkipConfirmWindow, TimeGO;
    engine::Handle<engine::Button> SkipConfirmButton;
    engine::Handle<SeasonBowlScript> SeasonBowl;
    bool taskReady = false;
    float MaxValue = 0.0f, CurrentValue = 0.0f, FillPercentage = 0.0f;
    std::vector<engine::Handle<ChallangeBoxScript>> stages;

    static ChallangeBoxScreenScript* Instance() { return instance(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowChallangeBoxScreen(bool snap);
    void Refresh();
    void SnapTo(engine::RectTransform& target);
    void UpdateTexts();
    void SkipChallange(int challangeNumber);
    void TogglePrevSeason();
    // The held record of the shown season, for the local marks.
    ::Challange* HeldSeason();

private:
    bool claimed_ = false;
    engine::ScopedSubscriptions enabled_;
};

// One stage of the track.
class ChallangeBoxScript : public engine::Component {
public:
    engine::Handle<engine::Label> StageText, NormalNameText, PremiumAmountText, PremiumCardCountText, PremiumNameText;
    engine::Handle<LocalizedText> PremiumNameLocText;
    engine::Handle<engine::Image> NormalIcon, NormalBackground, PremiumBoxIcon, PremiumCoinDiamondIcon, PremiumCardIcon,
        PremiumBackground, HexagonImage;
    engine::Handle<engine::GameObject> BoxReward, CoinDiamondReward, CardReward, HexagonWindow, SkipGroup,
        NormalHighlight, PremiumHighlight;
    engine::Handle<engine::Button> SkipButton, NormalCollectButton, PremiumCollectButton;
    int thisNR = 0;

    void Awake() override;

    void UpdateChallangeBoxInfo(int nr, bool isCurrentSeason);
    void SetRewardIcon(bool isPremium, const std::string& Reward);
    void CollectNormalReward();
    void CollectPremiumReward();
    void SkipCurrentChallange();

private:
    engine::Routine CollectIE(bool premium);
    engine::Routine SkipIE();
};
