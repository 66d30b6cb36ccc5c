/*
 * Builds the championship scene in code: two root canvases, their widgets, and the links from
 * those widgets to the manager and the score table. Build creates the main canvas switched off and
 * adds the manager, the round toggles, the score table, the side panel and the pass controls, then
 * puts the pop-ups on a second canvas. The table comes before the side panel because the panel's
 * builder writes into both components. The main canvas is switched on last, when the fields set
 * here are filled.
 */
#include "competitions/championships_scene_builder.h"

#include <string>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_detail_shop_builder.h"
#include "boxes_shop/box_detail_shop_script.h"
#include "boxes_shop/box_reveal_builder.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "competitions/championships_manager.h"
#include "competitions/championships_score_player.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/confirmation_dialog_builder.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"
#include "profile/error_message.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Makes a button with an optional caption and listener. An empty action, as nullptr gives for the
// discipline, collect and advance buttons, attaches nothing here; those buttons are handed to the
// manager through its fields.
engine::Button& Action(GameObject* parent, const std::string& name, const std::string& caption, Vector2 position,
                       Vector2 size, std::function<void()> action, engine::Component* owner) {
    engine::Button& button = F::ButtonObject(parent, name, position, size);
    if (!caption.empty()) F::Text(&button.gameObject(), "Text", caption, {0, 0}, size, 30.0f);
    if (action) button.onClick.AddListener(owner, std::move(action));
    return button;
}

// Decorative image: with raycastTarget off it takes no pointer hits, so a tap on it can reach a
// control that lies beneath.
engine::Image& Picture(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::Image& image = F::Picture(parent, name, "", position, size);
    image.raycastTarget = false;
    return image;
}

// Builds one score row and points the panelChild fields at its parts. The table calls this through
// its playerScore function; the row starts at {0, 0}, and its place in the list is left to the
// caller.
panelChild& Row(GameObject* parent) {
    engine::Image& background = F::Picture(parent, "ScoreRow", "ScoreRowBackground", {0, 0}, {860, 52});
    background.raycastTarget = false;
    GameObject& o = background.gameObject();
    panelChild& row = o.AddComponent<panelChild>();
    row.background = &background;
    row.positionImage = &Picture(&o, "Medal", {-400, 0}, {44, 44});
    row.positionImage->gameObject().SetActive(false);
    row.positionText = &F::Text(&o, "Position", "", {-350, 0}, {70, 50}, 28.0f);
    row.nameText = &F::Text(&o, "Name", "", {-170, 0}, {280, 50}, 28.0f);
    engine::Button& time = F::ButtonObject(&o, "TimeButton", {60, 0}, {180, 50});
    row.timeText = &F::Text(&time.gameObject(), "Time", "", {0, 0}, {180, 50}, 28.0f);
    UIWindow& tooltip = F::Window(&o, "TimeTooltip", {60, 120}, {300, 200}, false);
    engine::Image& face = tooltip.gameObject().AddComponent<engine::Image>();
    face.sprite = engine::MakeSprite("DialogPanel");
    face.raycastTarget = false;
    for (int d = 0; d < 4; ++d)
        row.times[d] = &F::Text(&tooltip.gameObject(), "Time" + std::to_string(d + 1), "", {0, 70.0f - 45.0f * d},
                                {280, 40}, 26.0f);
    tooltip.gameObject().SetActive(false);
    row.timeTooltip = &tooltip.gameObject();
    time.onClick.AddListener(&row, [r = engine::Handle<panelChild>(&row)] {
        if (panelChild* child = r.Get()) child->setActiveTooltip();
    });
    row.rewardsIcon = &F::Picture(&o, "CoinIcon", "CoinIcon", {220, 0}, {40, 40});
    row.rewardsText = &F::Text(&o, "Coins", "", {300, 0}, {120, 50}, 28.0f);
    engine::Button& box = F::ButtonObject(&o, "BoxButton", {400, 0}, {50, 50});
    row.boxTooltipButton = &box;
    // The button's own image doubles as the box picture, so the icon and the tap area are one
    // object.
    row.rewardsBox = box.gameObject().GetComponent<engine::Image>();
    return row;
}

// Builds the prompt under one holder that starts inactive. The background window is made before
// its sibling, the prompt's window, so that the prompt lies above the full-screen button. The
// three buttons get no listener here; NotEnoughPopUpScript receives them through its fields.
void BuildNotEnough(GameObject& canvas, ChampionshipsManager& manager) {
    GameObject& holder = F::FullScreen(&canvas, "NotEnoughGO");
    manager.NotEnoughGO = &holder;
    NotEnoughPopUpScript& prompt = holder.AddComponent<NotEnoughPopUpScript>();
    UIWindow& background = F::Window(&holder, "NotEnoughBackground", {0, 0}, {1920, 1080}, false);
    engine::RectTransform::Of(background.gameObject()).Stretch();
    prompt.BackgroundWindow = &background;
    // The backdrop shows and hides with the background window, whose clear face takes a tap beside the prompt.
    F::ModalBackdrop(background.gameObject());
    prompt.BackgroundButton = &background.gameObject().AddComponent<engine::Button>();
    background.gameObject().AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    UIWindow& popUp = F::Window(&holder, "NotEnoughPopUp", {0, 0}, {800, 450}, false);
    popUp.gameObject().AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    prompt.PopUpWindow = &popUp;
    prompt.PopUpText = &F::Text(&popUp.gameObject(), "NotEnoughText", "", {0, 80}, {720, 160}, 36.0f);
    prompt.ShopButton = &F::ButtonObject(&popUp.gameObject(), "NotEnoughShopButton", {150, -140}, {260, 100});
    F::Text(&prompt.ShopButton->gameObject(), "Text", "Shop", {0, 0}, {260, 100}, 34.0f);
    prompt.CancelButton = &F::ButtonObject(&popUp.gameObject(), "NotEnoughCancelButton", {-150, -140}, {260, 100});
    F::Text(&prompt.CancelButton->gameObject(), "Text", "Cancel", {0, 0}, {260, 100}, 34.0f);
    holder.SetActive(false);
}

// Fills the side panel with six hidden sections of the same size and place. Qualified and
// BuyNextRound leave room for RoundResult above them: the collect button ends at y -95, while
// their captions begin at -170 and -135. Those two overlap each other, so showing both at once
// would garble the text.
void BuildSidePanel(GameObject& canvas, ChampionshipsManager& m, championshipsScorePlayer& table) {
    GameObject& side = F::Panel(&canvas, "SidePanel", {520, -40}, {760, 800});
    auto section = [&](const char* name) -> GameObject& {
        GameObject& o = F::Panel(&side, name, {0, 0}, {760, 800});
        o.SetActive(false);
        return o;
    };
    GameObject& start = section("RoundStart");
    F::Text(&start, "StartsInCaption", "Starts in", {0, 340}, {600, 50}, 32.0f);
    m.StartsInText = &F::Text(&start, "StartsInText", "", {0, 290}, {600, 50}, 36.0f);
    m.championshipsRoundStart = &start;

    GameObject& play = section("RoundPlay");
    m.StageLogoPlay = &Picture(&play, "StageLogoPlay", {-280, 220}, {120, 120});
    m.VenueFlagPlay = &Picture(&play, "VenueFlagPlay", {-280, 130}, {70, 46});
    m.StageNamePlay = &F::Text(&play, "StageNamePlay", "", {60, 240}, {500, 50}, 32.0f);
    m.VenueNamePlay = &F::Text(&play, "VenueNamePlay", "", {60, 180}, {500, 50}, 32.0f);
    m.timerText = &F::Text(&play, "RoundTimer", "", {60, 120}, {500, 50}, 30.0f);
    static const char* const kDisciplines[] = {"Individual", "Sprint", "Pursuit", "Mass start"};
    // Index d ties a discipline's button, time label and attempts badge together, so a reordering
    // must cover the captions and these arrays alike. Integer division makes a two by two grid: d
    // = 3 gives x = -180 + 360 * 1 = 180 and y = -20 - 150 * 1 = -170.
    for (int d = 0; d < 4; ++d) {
        engine::Button& button =
            Action(&play, "PlayDiscipline" + std::to_string(d + 1) + "Button", kDisciplines[d],
                   {-180.0f + 360.0f * (d % 2), -20.0f - 150.0f * (d / 2)}, {320, 120}, nullptr, &m);
        m.PlayDisciplineButtons[d] = &button;
        table.disciplineTimes[d] = &F::Text(&button.gameObject(), "DisciplineTime", "", {0, -40}, {300, 36}, 24.0f);
        // Centred at {140, 50} on a button whose corner is at {160, 60}, the badge straddles the
        // top right corner. It starts hidden, and the table holds the handle to it.
        UIWindow& badge = F::Window(&button.gameObject(), "AttemptsBadge", {140, 50}, {50, 50}, true);
        table.notificationPlay[d] = &badge.gameObject();
        table.notificationPlayText[d] = &F::Text(&badge.gameObject(), "Attempts", "", {0, 0}, {50, 50}, 26.0f);
        badge.gameObject().SetActive(false);
    }
    m.championshipsPlay = &play;

    GameObject& result = section("RoundResult");
    m.StageLogoReward = &Picture(&result, "StageLogoReward", {-280, 300}, {120, 120});
    m.VenueFlagReward = &Picture(&result, "VenueFlagReward", {-280, 210}, {70, 46});
    m.StageNameReward = &F::Text(&result, "StageNameReward", "", {60, 320}, {500, 50}, 32.0f);
    m.VenueNameReward = &F::Text(&result, "VenueNameReward", "", {60, 260}, {500, 50}, 32.0f);
    // These two widgets sit in a section held by the manager, but their handles go to the score
    // table, which is why this function needs both.
    table.playerResortBox.rewardBox = &Picture(&result, "RewardBox", {-120, 100}, {140, 140});
    table.playerResortBox.rewardCoin = &F::Text(&result, "RewardCoins", "", {120, 100}, {240, 60}, 36.0f);
    m.CollectRewardButton = &Action(&result, "CollectRewardButton", "COLLECT", {0, -40}, {360, 110}, nullptr, &m);
    m.championshipsRewardsCollect = &result;

    GameObject& qualified = section("Qualified");
    F::Text(&qualified, "QualifiedText", "Qualified for the next round", {0, -200}, {700, 60}, 36.0f);
    m.qualified = &qualified;

    GameObject& buy = section("BuyNextRound");
    F::Text(&buy, "BuyNextRoundCaption", "Advance to the next round", {0, -160}, {700, 50}, 32.0f);
    m.BuyRoundPriceText = &F::Text(&buy, "BuyRoundPrice", "", {-100, -230}, {200, 50}, 34.0f);
    m.BuyRoundTimer = &F::Text(&buy, "BuyRoundTimer", "", {150, -230}, {300, 50}, 30.0f);
    m.BuyNextRoundButton = &Action(&buy, "BuyNextRoundButton", "ADVANCE", {0, -320}, {360, 100}, nullptr, &m);
    m.buyNextRound = &buy;

    GameObject& dont = section("NotTakingPart");
    F::Text(&dont, "NotTakingPartText", "You are not taking part in this round", {0, 200}, {700, 60}, 34.0f);
    table.dont.dontQualifyCoin = &F::Text(&dont, "DontQualifyCoins", "", {0, 120}, {300, 50}, 32.0f);
    m.championshipsDont = &dont;
}

}  // namespace

void ChampionshipsSceneBuilder::Build(engine::Scene& scene) {
    GameObject& canvas = GameObject::Create(scene, "ChampionshipsCanvas");
    F::RootCanvas(canvas);
    engine::RectTransform::Of(canvas).Stretch();
    // Switched off before the components are added, so that the manager isn't active while its
    // handles are still empty.
    canvas.SetActive(false);
    F::Background(&canvas, "ChampionshipsBackground", "ChampionshipsBackground");
    ChampionshipsManager& m = canvas.AddComponent<ChampionshipsManager>();
    // The Back and pass listeners copy this handle and check it before calling, so a tap after the
    // manager is gone has no effect.
    const engine::Handle<ChampionshipsManager> self(&m);

    F::Pin(Action(
               &canvas, "BackButton", "Back", {-840, 480}, {200, 90},
               [self] {
                   if (ChampionshipsManager* c = self.Get()) c->GoToHome("Homescreen");
               },
               &m)
               .gameObject(),
           {0.0f, 1.0f});
    // Right of Back in the top-left corner.
    GameObject& toggles = F::Panel(&canvas, "RoundToggles", {-200, 470}, {1000, 90});
    engine::ToggleGroup& group = toggles.AddComponent<engine::ToggleGroup>();
    // Toggle r stands for round r + 1: RoundButtonToggle is indexed from 0 while the captions
    // count from 1. The centres are at x -375, -125, 125 and 375, which leaves 20 between tabs 230
    // wide.
    for (int r = 0; r < 4; ++r) {
        engine::Toggle& toggle =
            F::Tab(&toggles, "Round" + std::to_string(r + 1) + "Toggle", {-375.0f + 250.0f * r, 0}, {230, 80});
        F::Text(&toggle.gameObject(), "Text", "Round " + std::to_string(r + 1), {0, 0}, {220, 70}, 30.0f);
        toggle.SetGroup(&group);
        m.RoundButtonToggle[r] = &toggle;
    }

    GameObject& tableObject = F::Panel(&canvas, "ScoreTable", {-420, -60}, {900, 700});
    championshipsScorePlayer& table = tableObject.AddComponent<championshipsScorePlayer>();
    table.dataManager = self;
    table.table = &F::Panel(&tableObject, "ScoreRows", {0, 0}, {900, 700});
    // Framing the first three rows (y 250 down to 138, 56 apart).
    engine::Image& frame = F::Picture(table.table.Get(), "TopThree", "TopThreeFrame", {0, 194}, {880, 172});
    // The frame spans y 108 to 280, while the three 52 high rows reach from 112 to 276, so it
    // extends past them by 4 at both ends. It must not catch taps meant for the rows' buttons.
    frame.raycastTarget = false;
    table.topThree = &frame.gameObject();
    table.playerScore = [](GameObject* parent) -> panelChild& { return Row(parent); };
    m.scriptPlayer = &table;

    BuildSidePanel(canvas, m, table);

    engine::Button& pass = Action(
        &canvas, "BuyPassButton", "Championship pass", {600, 470}, {380, 90},
        [self] {
            if (ChampionshipsManager* c = self.Get()) c->BuyPass();
        },
        &m);
    m.button = &pass;
    m.passText = &F::Text(&canvas, "PassOwned", "Pass owned", {500, 470}, {300, 60}, 30.0f);
    // The label spans x 350 to 650 and the pass button 410 to 790, so they would overlap if shown
    // together; the label starts hidden.
    m.passText->gameObject().SetActive(false);
    m.PassPriceText = &F::Text(&canvas, "PassPrice", "", {760, 470}, {200, 60}, 30.0f);

    GameObject& starting = F::FullScreen(&canvas, "StartingMatch");
    F::ModalBackdrop(starting);
    GameObject& startingPanel = F::Panel(&starting, "StartingMatchPanel", {0, 0}, {900, 200});
    startingPanel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    F::Text(&startingPanel, "StartingMatchText", "Starting match", {0, 0}, {800, 100}, 48.0f);
    starting.SetActive(false);
    m.StartingMatchGO = &starting;

    GameObject& popUps = GameObject::Create(scene, "ChampionshipsPopUps");
    // A root canvas of its own, so switching ChampionshipsCanvas off doesn't reach the pop-ups;
    // the prompt and the reveal host are switched off individually. Order 10 draws it over
    // canvases of lower order.
    F::RootCanvas(popUps).sortingOrder = 10;
    engine::RectTransform::Of(popUps).Stretch();
    m.BuyConfirmPopUpGO = &ConfirmationDialogBuilder::Build(&popUps).gameObject();
    BuildNotEnough(popUps, m);
    // The box preview of a row's reward box, over the table; a tap beside the boxes closes it.
    GameObject& boxDetail = F::FullScreen(&popUps, "BoxDetailGO");
    table.BoxDetail = &BoxDetailShopBuilder::Build(&boxDetail);
    table.BoxDetailGO = &boxDetail;
    // The reveal wakes with the first collect: while the scene loads over the home screen, the
    // home screen's one-instance reveal is still there.
    GameObject& revealHost = F::FullScreen(&popUps, "BoxRevealHost");
    GameObject& reveal = F::FullScreen(&revealHost, "BoxOpeningGO");
    reveal.SetActive(false);
    m.BoxOpeningGO = &reveal;
    AddRewardsAnimation& flyIn = BoxRevealBuilder::BuildFlyIn(revealHost, nullptr);
    BoxRevealBuilder::Build(reveal, &flyIn);
    // The fly-in is built on the host, outside BoxOpeningGO, so hiding BoxOpeningGO alone wouldn't
    // cover it.
    revealHost.SetActive(false);

    const F::ReloadWindow inactivity = F::InactivityWindow(popUps);
    m.InactivityWindow = inactivity.window;
    m.InactivityText = inactivity.text;
    m.ReloadButton = inactivity.reload;

    // Must stay last: activation lets the manager run, and widgets assigned after this point could
    // be missed by its start-up code.
    canvas.SetActive(true);
}
