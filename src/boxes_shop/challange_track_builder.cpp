/*
 * Builds the home screen's season task button and the full-screen track as trees of game objects,
 * and stores handles to the created parts in the fields of the scripts that drive them. Both
 * builders switch their root off, add the script, create and wire the children, and switch the
 * root on last, so the script has its handles by the time its object becomes active. BuildScreen
 * calls BuildStage for the numbered stages and then puts the season bowl into the same strip.
 */
#include "boxes_shop/challange_track_builder.h"

#include <string>

#include "boxes_shop/challange_box_screen_script.h"
#include "competitions/season_bowl_script.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "presentation/localized_text.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Tall enough to hold the Collect buttons above and below the two reward lines.
constexpr Vector2 kStageSize{300, 720};

// The name serves both as the object's name and as the sprite's, so renaming the object also
// changes the picture it asks for. The bar starts empty, and the caller keeps the returned image
// to move the fill later.
engine::Image& Filled(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::Image& image = F::Picture(parent, name, name, position, size);
    image.type = engine::ImageType::Filled;
    image.SetFillAmount(0.0f);
    return image;
}

// The number goes only into the object's name here, such as "ChallangeStage7"; StageText starts
// empty and the number is passed again to UpdateChallangeBoxInfo. BuildScreen calls this while its
// root is still off, so the handles below are set before the stage can become active in the scene.
void BuildStage(GameObject& content, int nr) {
    GameObject& o = F::Panel(&content, "ChallangeStage" + std::to_string(nr), {0, 0}, kStageSize);
    ChallangeBoxScript& stage = o.AddComponent<ChallangeBoxScript>();
    // The normal line on top.
    stage.NormalBackground = &F::Picture(&o, "NormalBackground", "ChallangeBoxTopNormal", {0, 200}, {280, 220});
    stage.NormalIcon = &F::Picture(&o, "NormalIcon", "", {0, 220}, {140, 140});
    stage.NormalNameText = &F::Text(&o, "NormalNameText", "", {0, 120}, {270, 40}, 24.0f);
    // Centred at 320 and 60 tall, the button reaches up to 350, inside the stage's half height of
    // 360. Its 70 tall highlight reaches 355, which leaves 5 units before either the position or
    // kStageSize must change.
    engine::Button& normal = F::Captioned(&o, "CollectNormal", "Collect", {0, 320}, {200, 60}, 28.0f);
    stage.NormalCollectButton = &normal;
    // The highlight is a child of the button, so hiding the button hides it too. It starts off,
    // and the stage script switches it through the handle.
    GameObject& normalHighlight = F::Panel(&normal.gameObject(), "Highlight", {0, 0}, {210, 70});
    normalHighlight.SetActive(false);
    stage.NormalHighlight = &normalHighlight;
    // The middle hexagon with the stage number.
    GameObject& hexagon = F::Panel(&o, "HexagonWindow", {0, 40}, {100, 100});
    stage.HexagonWindow = &hexagon;
    stage.HexagonImage = &F::Picture(&hexagon, "HexagonImage", "HexagonGold", {0, 0}, {100, 100});
    stage.StageText = &F::Text(&o, "StageText", "", {0, 40}, {100, 60}, 36.0f);
    // The premium line below.
    stage.PremiumBackground = &F::Picture(&o, "PremiumBackground", "ChallangeBoxBottomNormal", {0, -150}, {280, 260});
    // The box, coin and card groups share one position and size, so two of them switched on
    // together would overlap. They are left on here; showing the one that fits the reward is up to
    // the code that fills the stage.
    GameObject& box = F::Panel(&o, "BoxReward", {0, -130}, {280, 160});
    stage.BoxReward = &box;
    stage.PremiumBoxIcon = &F::Picture(&box, "PremiumBoxIcon", "", {0, 0}, {140, 140});
    GameObject& coins = F::Panel(&o, "CoinDiamondReward", {0, -130}, {280, 160});
    stage.CoinDiamondReward = &coins;
    stage.PremiumCoinDiamondIcon = &F::Picture(&coins, "PremiumCoinDiamondIcon", "", {-50, 0}, {100, 100});
    stage.PremiumAmountText = &F::Text(&coins, "PremiumAmountText", "", {70, 0}, {140, 50}, 30.0f);
    GameObject& card = F::Panel(&o, "CardReward", {0, -130}, {280, 160});
    stage.CardReward = &card;
    stage.PremiumCardIcon = &F::Picture(&card, "PremiumCardIcon", "", {-50, 0}, {100, 140});
    stage.PremiumCardCountText = &F::Text(&card, "PremiumCardCountText", "", {70, 0}, {140, 50}, 30.0f);
    // The label passes through F::Localized before its LocalizedText is looked up, so that the
    // text handle and the localisation handle belong to the same object.
    engine::Label& premiumName = F::Localized(F::Text(&o, "PremiumNameText", "", {0, -230}, {270, 40}, 24.0f), "");
    stage.PremiumNameText = &premiumName;
    stage.PremiumNameLocText = premiumName.gameObject().GetComponent<LocalizedText>();
    engine::Button& premium = F::Captioned(&o, "CollectPremium", "Collect", {0, -290}, {200, 60}, 28.0f);
    stage.PremiumCollectButton = &premium;
    GameObject& premiumHighlight = F::Panel(&premium.gameObject(), "Highlight", {0, 0}, {210, 70});
    premiumHighlight.SetActive(false);
    stage.PremiumHighlight = &premiumHighlight;
    // The skip, on the stage after the current task.
    GameObject& skip = F::Panel(&o, "SkipGroup", {0, 40}, {200, 80});
    stage.SkipGroup = &skip;
    // The caption spells out the price by hand. It must change together with kSkipPrice and with
    // the question in the confirmation window.
    stage.SkipButton = &F::Captioned(&skip, "SkipButton", "Skip 100", {0, 0}, {200, 70}, 28.0f);
    skip.SetActive(false);
}

}  // namespace

ChallangeBoxButtonScript& ChallangeTrackBuilder::BuildButton(GameObject& canvas) {
    GameObject& o = F::Panel(&canvas, "ChallangeBoxButton", {600, 150}, {420, 130});
    // Off until the end of the method, so that nothing run on activation meets empty handles.
    o.SetActive(false);
    ChallangeBoxButtonScript& button = o.AddComponent<ChallangeBoxButtonScript>();
    F::Picture(&o, "ChallangeBoxBackground", "ChallangeBoxButton", {0, 0}, {420, 130});
    button.FillImage = &Filled(&o, "ChallangeFill", {0, -40}, {380, 30});
    // The click handler holds a handle and checks it on each press, so a press after the script is
    // gone does nothing.
    const engine::Handle<ChallangeBoxButtonScript> self(&button);
    auto open = [self] {
        if (ChallangeBoxButtonScript* b = self.Get()) b->ShowChallangeBox();
    };
    engine::Button& normal = F::Captioned(&o, "ChallangeBoxOpen", "Season tasks", {0, 20}, {400, 70}, 28.0f);
    normal.onClick.AddListener(&button, open);
    button.NormalButton = &normal.gameObject();
    // Takes the button's first child as its caption. This needs F::Captioned to create the caption
    // before any other child, and nothing may be added to the button ahead of it.
    button.NormalText = normal.gameObject().children().front().get();
    // Lies exactly over the normal button and opens the same screen; it starts off so that only
    // one of the two shows at first.
    engine::Button& ready = F::Captioned(&o, "ChallangeBoxReady", "Reward ready!", {0, 20}, {400, 70}, 28.0f);
    ready.onClick.AddListener(&button, open);
    button.ReadyButton = &ready.gameObject();
    button.ReadyText = ready.gameObject().children().front().get();
    ready.gameObject().SetActive(false);
    o.SetActive(true);
    return button;
}

ChallangeBoxScreenScript& ChallangeTrackBuilder::BuildScreen(GameObject& canvas) {
    GameObject& o = F::FullScreen(&canvas, "ChallangeBoxScreen");
    // The root stays off while the stages, the bowl and the windows are built beneath it, so none
    // of their scripts becomes active half wired.
    o.SetActive(false);
    F::ModalScreenBackground(o, "ChallangeBoxScreenBackground");
    ChallangeBoxScreenScript& screen = o.AddComponent<ChallangeBoxScreenScript>();
    engine::Label& title = F::Localized(F::Text(&o, "SeasonTitleText", "", {0, 480}, {900, 70}, 44.0f), "season_title");
    // The season's title and the task's text come from the server: shown as written, never as markup.
    title.richText = false;
    screen.SeasonTitleText = &title;
    screen.SeasonTitleLocText = title.gameObject().GetComponent<LocalizedText>();
    engine::Label& end = F::Localized(F::Text(&o, "SeasonEndText", "", {600, 480}, {400, 50}, 30.0f), "");
    screen.SeasonEndText = &end;
    screen.SeasonEndLocText = end.gameObject().GetComponent<LocalizedText>();
    screen.TaskNumberText = &F::Text(&o, "TaskNumberText", "", {-800, 400}, {100, 60}, 40.0f);
    engine::Label& task = F::Localized(F::Text(&o, "TaskText", "", {-200, 400}, {1000, 60}, 32.0f), "");
    task.richText = false;
    screen.TaskText = &task;
    screen.TaskLocText = task.gameObject().GetComponent<LocalizedText>();
    screen.FillImage = &Filled(&o, "TaskFill", {500, 400}, {400, 40});
    screen.FillText = &F::Text(&o, "FillText", "", {500, 400}, {400, 40}, 28.0f);
    const engine::Handle<ChallangeBoxScreenScript> self(&screen);
    auto toggle = [self] {
        if (ChallangeBoxScreenScript* s = self.Get()) s->TogglePrevSeason();
    };
    // The two season windows share one spot and one handler: TogglePrevSeason serves both
    // directions, so the buttons differ in caption and in the last argument of F::Window.
    UIWindow& prev = F::Window(&o, "PrevSeason", {-800, 480}, {240, 70}, true);
    F::Captioned(&prev.gameObject(), "PrevSeasonButton", "Last season", {0, 0}, {240, 70}, 28.0f)
        .onClick.AddListener(&screen, toggle);
    screen.PrevSeason = &prev;
    UIWindow& next = F::Window(&o, "NextSeason", {-800, 480}, {240, 70}, false);
    F::Captioned(&next.gameObject(), "NextSeasonButton", "This season", {0, 0}, {240, 70}, 28.0f)
        .onClick.AddListener(&screen, toggle);
    screen.NextSeason = &next;
    engine::Button& close = F::Captioned(&o, "ChallangeBoxClose", "Back", {820, 400}, {200, 70}, 28.0f);
    // HideChallengeBox is static, so this handler needs no handle to the screen.
    close.onClick.AddListener(&screen, [] { ChallangeBoxButtonScript::HideChallengeBox(); });

    // Taller than the stages, so that their Collect buttons at the top and the bottom are whole.
    GameObject& view = F::Panel(&o, "ChallangeScroll", {0, -55}, {1920, 830});
    engine::ScrollList& scroll = view.AddComponent<engine::ScrollList>();
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.spacing = 10.0f;
    // The content is the strip that scrolls and the view is the window onto it. Stages and bowl go
    // under the content; whatever must stay put goes under the view.
    GameObject& content = F::Panel(&view, "ChallangeContent", {0, 0}, {1920, 700});
    scroll.content = &engine::RectTransform::Of(content);
    scroll.viewport = &engine::RectTransform::Of(view);
    screen.ScrollView = &scroll;
    screen.Content = &engine::RectTransform::Of(content);
    // Stages count from 1 to kStages inclusive and are created in order. They all get position {0,
    // 0}, which leaves their place in the row to the scroll list.
    for (int nr = 1; nr <= ChallangeBoxScreenScript::kStages; ++nr) BuildStage(content, nr);

    // The season bowl closes the strip.
    GameObject& bowlObject = F::Panel(&content, "SeasonBowl", {0, 0}, kStageSize);
    SeasonBowlScript& bowl = bowlObject.AddComponent<SeasonBowlScript>();
    F::Text(&bowlObject, "SeasonBowlTitle", "Season bowl", {0, 250}, {280, 60}, 32.0f);
    bowl.RewardAmountText = &F::Text(&bowlObject, "BowlRewardAmount", "", {0, 100}, {280, 60}, 34.0f);
    bowl.PriceText = &F::Text(&bowlObject, "BowlPrice", "", {0, -100}, {280, 50}, 30.0f);
    bowl.BuyButton = &F::Captioned(&bowlObject, "BuySeasonBowl", "Buy", {0, -220}, {200, 70}, 28.0f);
    screen.SeasonBowl = &bowl;

    // A child of the view rather than of the content, so the timer is not an item of the strip.
    GameObject& timer = F::Panel(&view, "TimeGO", {0, 40}, {260, 60});
    screen.TimeText = &F::Text(&timer, "TimeText", "", {0, 0}, {260, 60}, 28.0f);
    timer.SetActive(false);
    screen.TimeGO = &timer;

    GameObject& confirm = F::FullScreen(&o, "SkipConfirmWindow");
    F::ModalBackdrop(confirm);
    GameObject& confirmPanel = F::Panel(&confirm, "SkipConfirmPanel", {0, 0}, {1000, 360});
    confirmPanel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    F::Text(&confirmPanel, "SkipConfirmText", "Skip this task for 100 diamonds?", {0, 80}, {900, 80}, 38.0f);
    // Only the handle is stored, with no listener added here, whereas the cancel button is wired
    // on the spot because it merely closes the window.
    screen.SkipConfirmButton =
        &F::Captioned(&confirmPanel, "SkipConfirmButton", "Skip", {150, -80}, {240, 90}, 28.0f);
    F::Captioned(&confirmPanel, "SkipCancelButton", "Cancel", {-150, -80}, {240, 90}, 28.0f)
        .onClick.AddListener(&screen, [c = engine::Handle<GameObject>(&confirm)] {
            if (GameObject* w = c.Get()) w->SetActive(false);
        });
    confirm.SetActive(false);
    screen.SkipConfirmWindow = &confirm;
    o.SetActive(true);
    return screen;
}
