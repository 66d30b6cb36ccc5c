#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boxes_shop/box_opening_info.h"
#include "boxes_shop/reward_response.h"
#include "engine/component.h"
#include "engine/easing.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/tween.h"
#include "home_social/home_screen_links.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class AddRewardsAnimation;
class EquipmentSlot;
class LocalizedText;
class MoveToAnim;
class textAnimation1;
class TutorialStepHooks;

// The box reveal window, one per scene that grants boxes: it opens the boxes of
// BoxOpeningData::instance one after the other, each first with its coins and diamonds flying
// in, then its cards one by one with a count of the cards added, then all of the box's cards
// together. Screens start it through BoxReveal (box_reveal.h), never by hand.
//
// Stages: closed -> ready to open ("Open") -> box open ("Show Cards") -> showing card n ("Next")
// -> box done ("Next Box", back to box open) -> all done ("Exit") -> closed. Each stage gives the
// Continue button and the full-screen background button the same, single action. Leaving the
// last stage refreshes the profile, cards, boxes and season tasks, flies in the last box's coins
// and diamonds and raises MyUIEvents::OnRewardClaimed; in the tutorial scene the tutorial's own
// ending runs instead (local grants, the tutorial advanced, no refresh).
//
// The manager sits on an object that stays active; `Window` is the reveal object it switches on
// and off. It registers itself as the scene's BoxRevealLink.
class BoxOpeningManager : public engine::Component, public BoxRevealHooks {
public:
    // The card widgets of the row and of the layout panel.
    static constexpr int kMaxCards = RewardResponse::kMaxCardsPerBox;
    static constexpr const char* kTutorialScene = "tutorial_scene_1";

    enum class Stage { Closed, ReadyToOpen, BoxOpen, ShowingCard, BoxDone, AllDone };

    static BoxOpeningManager* instance() { return instance_.Get(); }

    // --- the scene's parts ------------------------------------------------------------------
    engine::Handle<engine::GameObject> Window;       // the reveal object
    engine::Handle<engine::GameObject> WindowPanel;  // what "hide the window" hides at the end
    engine::Handle<engine::Image> BoxImage;
    std::vector<engine::Handle<engine::GameObject>> CoinPanels, DiamondPanels;  // two of each
    engine::Handle<engine::Label> CoinText, DiamondText, CoinCountText, DiamondCountText;
    engine::Handle<MoveToAnim> CoinAnimator, DiamondAnimator;
    engine::Handle<engine::GameObject> FrontShine, BackShine;
    engine::Handle<EquipmentSlot> CurrentCard;
    engine::Handle<engine::GameObject> CurrentCardMover, OriginPoint, TargetPoint;
    engine::Handle<textAnimation1> CardCountAnimator;
    engine::Handle<engine::Label> CardNameText, SetNameText;
    engine::Handle<LocalizedText> CardNameLoc;
    engine::Handle<engine::GameObject> GainedCardsRow, CardLayoutPanel;
    std::vector<engine::Handle<engine::Image>> QueueObjects;
    engine::Handle<engine::Button> ContinueButton, BackgroundButton;
    engine::Handle<engine::Label> ContinueText;
    engine::Handle<LocalizedText> ContinueLoc;
    engine::Handle<AddRewardsAnimation> AddRewards;  // none: the scene's fly-in, when it has one

    float PunchDuration = 0.2f;
    engine::Ease CardEase = engine::Ease::OutBack;

    // --- run state ---------------------------------------------------------------------------
    int BoxIndex = 0;
    int CardIndex = 0;
    int BoxAmount = 0;
    int coinsGained = 0;
    int diamondsGained = 0;
    bool ActivateCanvas = false;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

    // BoxRevealHooks: switches the reveal object on and reveals BoxOpeningData::instance.
    void StartReveal(bool activateCanvas) override;

    void StartOpeningBoxes();
    void InstantiateAllCards();
    void OpenBox();
    void ShowCard();
    void ShowNextCard();
    void CloseWindow();
    void AddCoins();
    void AddDiamonds();

    Stage stage() const { return stage_; }
    // The boxes being revealed (the shared record's boxes that the reveal can show).
    const std::vector<BoxOpeningInfo>& boxes() const { return boxes_; }
    // The closed or opened box picture of a box: by size, except size 13 at stage 7 or above.
    static int BoxSpriteIndex(const BoxOpeningInfo& box);

private:
    void SetStage(Stage stage, const std::string& caption, const std::string& key, std::function<void()> action);
    void SetButtonsInteractable(bool interactable);
    void ShowQueue(int firstWaiting);
    void ShowCurrencyPanels(const BoxOpeningInfo& box);
    void LeaveReveal();
    void TutorialEnding(TutorialStepHooks& tutorial);
    // Runs `action` after `seconds` when the reveal is still in the stage it was in.
    void After(double seconds, std::function<void()> action);
    engine::Routine AfterIE(double seconds, unsigned generation, std::function<void()> action);
    engine::Routine EnableButtonsIE();
    const BoxOpeningInfo* CurrentBox() const;

    static inline engine::Handle<BoxOpeningManager> instance_;
    std::vector<BoxOpeningInfo> boxes_;
    std::vector<engine::Handle<EquipmentSlot>> rowWidgets_, layoutWidgets_;
    Stage stage_ = Stage::Closed;
    unsigned generation_ = 0;
    bool countStarted_ = false;
    engine::Sequence cardSequence_, textSequence_;
    engine::ScopedSubscriptions windowEvents_;
};
