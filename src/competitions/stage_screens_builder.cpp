/*
 * Builds the trophy road and the stage-up window out of UI factory parts and offers one service to
 * reach both. BuildService adds the service to a host and stores the two built screens in Road and
 * StageUp; the service's methods pass calls on and do nothing when the handle is empty. The lists
 * filled here are read by index, so the order in which the loops append matters. The road's screen
 * is returned active, the stage-up window inactive.
 */
#include "competitions/stage_screens_builder.h"

#include <string>

#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "cards/player_frame_builder.h"
#include "cards/player_frame_manager.h"
#include "competitions/stage_progress_screen_script.h"
#include "competitions/stage_up_window.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// The distance from one card to the next; each card is 20 narrower, which leaves the gap.
constexpr float kCardWidth = 600.0f;
// Marks and reward places built per card; ShowStageRewards hides the marks beyond the stage's
// milestones.
constexpr int kMarks = 8;

// `name` serves both as the object's name and as the picture's. The image starts empty, for
// ShowStageRewards to fill.
engine::Image& Filled(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::Image& image = F::Picture(parent, name, name, position, size);
    image.type = engine::ImageType::Filled;
    image.SetFillAmount(0.0f);
    return image;
}

// Cards are placed by their centres, measured from the strip's left edge: 300 for the first, 900
// for the second.
void BuildCard(GameObject& strip, StageProgresssScreenScript& road, int i) {
    GameObject& o = F::Panel(&strip, "StageCard" + std::to_string(i + 1), {0.0f, 0.5f},
                             {kCardWidth / 2 + kCardWidth * static_cast<float>(i), 0}, {kCardWidth - 20, 700});
    StageProgressPrefabScript& card = o.AddComponent<StageProgressPrefabScript>();
    card.VenuesBackground = &F::Picture(&o, "VenuesBackground", "VenuesGrey", {0, 250}, {560, 120});
    card.StageNameText = &F::Text(&o, "StageNameText", "", {0, 250}, {540, 60}, 34.0f);
    card.SeasonBestFill = &Filled(&o, "SeasonBestFill", {0, 0}, {560, 40});
    card.CurrentFill = &Filled(&o, "CurrentFill", {0, 0}, {560, 40});
    card.BigHexagonCollected = engine::MakeSprite("BigHexagonCollected");
    card.HexagonCollected = engine::MakeSprite("HexagonCollected");
    card.VenuesGreen = engine::MakeSprite("VenuesGreen");
    for (int k = 0; k < kMarks; ++k) {
        // Eight marks 80 apart run from -280 to 280, the full width of the 560-wide bars.
        const float x = -280.0f + 80.0f * static_cast<float>(k);
        card.Hexagons.emplace_back(
            &F::Picture(&o, "Hexagon" + std::to_string(k), k == 0 ? "BigHexagon" : "Hexagon", {x, -80}, {60, 60}));
        card.RewardPlaces.emplace_back(
            &engine::RectTransform::Of(F::Panel(&o, "RewardPlace" + std::to_string(k), {x, -180}, {70, 70})));
    }
    engine::Button& collect = F::ButtonObject(&o, "CollectStageReward", {0, -180}, {140, 70});
    F::Text(&collect.gameObject(), "Text", "Collect", {0, 0}, {140, 70}, 28.0f);
    // Stays hidden until ShowStageRewards finds a reward to collect and moves the button there.
    collect.gameObject().SetActive(false);
    card.CollectButton = &collect;
    // Appended in card order, since LoadStageScreen takes entry i for stage i + 1.
    road.StageScripts.emplace_back(&card);
}

}  // namespace

// Paired with OnDestroy, which withdraws the registration when the service goes.
void StageScreensService::Awake() { StageScreensLink::Register(*this, *this); }

void StageScreensService::OnDestroy() { StageScreensLink::Unregister(*this); }

void StageScreensService::ShowStageUp() {
    if (StageUpWindow* window = StageUp.Get()) window->ShowStageUpWindow();
}

void StageScreensService::LoadProgressScreen() {
    if (StageProgresssScreenScript* road = Road.Get()) road->LoadStageScreen();
}

void StageScreensService::ResetProgressContent(float seconds) {
    if (StageProgresssScreenScript* road = Road.Get()) road->ResetContent(seconds);
}

StageProgresssScreenScript& StageScreensBuilder::BuildProgress(GameObject& holder) {
    GameObject& screen = F::FullScreen(&holder, "StageProgressScreen");
    // Inactive until the references are set; turned on at the end, when the cards are in place.
    screen.SetActive(false);
    StageProgresssScreenScript& road = screen.AddComponent<StageProgresssScreenScript>();
    GameObject& bar = F::Pin(F::Panel(&screen, "TopBar", {0, 460}, {1080, 160}), {0.5f, 1.0f});
    road.TopBar = &PlayerFrameBuilder::Build(&bar);
    // The road of stage cards scrolls inside the view, across the window's whole width.
    GameObject& view = F::Span(F::Panel(&screen, "StageStripView", {0, -40}, {1920, 760}));
    view.AddComponent<engine::RectMask>();
    GameObject& strip = F::Panel(&view, "StageStrip", {0.0f, 0.5f}, {0, 0}, {kCardWidth * kRoadCards, 720});
    // With the pivot and anchor on the left edge, x = 0 lines the strip's start up with the
    // view's. SnapTo and ResetContent reckon from that position.
    engine::RectTransform::Of(strip).SetPivot({0.0f, 0.5f});
    engine::RectTransform::Of(strip).SetAnchoredPosition({0, 0});
    road.Content = &engine::RectTransform::Of(strip);
    for (int i = 0; i < kRoadCards; ++i) BuildCard(strip, road, i);
    screen.SetActive(true);
    return road;
}

StageUpWindow& StageScreensBuilder::BuildStageUp(GameObject& holder) {
    UIWindow& window = F::Window(&holder, "StageUpWindow", {0, 0}, {1920, 1080}, false);
    GameObject& root = window.gameObject();
    engine::RectTransform::Of(root).Stretch();
    // Not switched on again here: the window is returned hidden.
    root.SetActive(false);
    // The window fills the screen: the screen beneath is hidden, and its texts stand on the backdrop.
    F::ModalBackdrop(root, F::kHidden);
    StageUpWindow& stageUp = root.AddComponent<StageUpWindow>();
    stageUp.thisUIWindow = &window;
    F::Text(&root, "StageUpTitle", "New stage!", {0, 460}, {800, 80}, 52.0f);
    stageUp.StageNameText = &F::Text(&root, "StageNameText", "", {0, 380}, {800, 70}, 44.0f);
    stageUp.ArenaImage = &F::Picture(&root, "ArenaImage", "", {0, 220}, {240, 240});
    GameObject& resorts = F::Panel(&root, "NewResortsGroup", {0, 40}, {1200, 100});
    stageUp.NewResortsGroup = &resorts;
    stageUp.RedFlag = &F::Picture(&resorts, "RedFlag", "", {-500, 0}, {80, 54});
    stageUp.BlueVenueText = &F::Text(&resorts, "BlueVenueText", "", {-250, 0}, {400, 60}, 34.0f);
    stageUp.BlueFlag = &F::Picture(&resorts, "BlueFlag", "", {100, 0}, {80, 54});
    stageUp.RedVenueText = &F::Text(&resorts, "RedVenueText", "", {350, 0}, {400, 60}, 34.0f);
    GameObject& cards = F::Panel(&root, "CardRewardsGroup", {-500, -170}, {800, 300});
    stageUp.CardRewardsGroup = &cards;
    for (int i = 0; i < 3; ++i) {
        // Three places centred at -250, 0 and 250 within the group.
        GameObject& place = F::Panel(&cards, "CardGO" + std::to_string(i), {-250.0f + 250.0f * i, 0}, {220, 300});
        stageUp.CardGO.emplace_back(&place);
        stageUp.CardUnlocks.emplace_back(&EquipmentSlotBuilder::Build(&place, "CardUnlock", {0, 0}));
    }
    GameObject& rewards = F::Panel(&root, "StageRewards", {450, -170}, {900, 200});
    // One pass fills the reward lists together, so index j means the same reward in each of them.
    for (int j = 0; j < StageUpWindow::kRewardPlaces; ++j) {
        GameObject& place =
            F::Panel(&rewards, "StageReward" + std::to_string(j), {-385.0f + 110.0f * j, 0}, {100, 180});
        stageUp.RewardPlaces.emplace_back(&place);
        stageUp.RewardButtonImages.emplace_back(&F::Picture(&place, "RewardImage", "", {0, 20}, {80, 80}));
        stageUp.RewardMilestoneTexts.emplace_back(&F::Text(&place, "RewardMilestone", "", {0, 80}, {100, 40}, 24.0f));
        stageUp.RewardAmountTexts.emplace_back(&F::Text(&place, "RewardAmount", "", {0, -50}, {100, 40}, 24.0f));
        // Half a step right of place j: the first sits at -330, midway between -385 and -275, and
        // its 20 units bridge the 10-unit gap between two 100-wide places.
        GameObject& tunnel = F::Panel(&rewards, "RightTunnel" + std::to_string(j), {-330.0f + 110.0f * j, 20}, {20, 8});
        stageUp.RightTunnels.emplace_back(&tunnel);
    }
    engine::Button& close = F::ButtonObject(&root, "StageUpCloseButton", {0, -440}, {300, 100});
    F::Text(&close.gameObject(), "Text", "OK", {0, 0}, {300, 100}, 36.0f);
    // The handle is looked up at the click, so nothing is called on a window that is gone.
    close.onClick.AddListener(&stageUp, [h = engine::Handle<StageUpWindow>(&stageUp)] {
        if (StageUpWindow* w = h.Get()) w->CloseStageUpWindow();
    });
    return stageUp;
}

StageScreensService& StageScreensBuilder::BuildService(GameObject& host, GameObject& progressHolder,
                                                       GameObject& stageUpHolder) {
    StageScreensService& service = host.AddComponent<StageScreensService>();
    service.Road = &BuildProgress(progressHolder);
    service.StageUp = &BuildStageUp(stageUpHolder);
    return service;
}
