/*
 * Creates the tournaments screen in code: its canvas, buttons, labels and panels, and the
 * component fields that refer to them. Build makes the screen object inactive, adds the parts one
 * after another and activates it at the end, when the references are set. The order matters twice:
 * BuildStatus fills a field of the track that BuildTrack returns, and objects made later draw over
 * earlier ones. Buttons and milestones that come and go are stored as templates, closures called
 * later with a parent. Positions are offsets from the parent's centre, with y upwards.
 */
#include "competitions/tournaments_scene_builder.h"

#include <string>

#include "cards/equipment_slot_builder.h"
#include "cards/tournament_equipment_slot.h"
#include "competitions/championships_panel.h"
#include "competitions/milestones_handler.h"
#include "competitions/status_handler.h"
#include "competitions/timer.h"
#include "competitions/tournaments_screen.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "presentation/progress_bar.h"
#include "presentation/text_button.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Over the home screen's hub, under its pop-ups (the pre-match screen and the box reveal).
constexpr int kSortingOrder = 5;

// Click actions capture such a handle instead of a reference, so an action that runs after its
// target is gone gets null from Get() and does nothing.
template <class T>
engine::Handle<T> HandleOf(T& object) {
    return engine::Handle<T>(&object);
}

engine::Button& Action(GameObject* parent, const std::string& name, const std::string& caption, Vector2 position,
                       Vector2 size, std::function<void()> action, engine::Component* owner) {
    // An empty caption leaves the button without a label, and an empty action leaves it without a
    // listener; the label is as large as the button.
    engine::Button& button = F::ButtonObject(parent, name, position, size);
    if (!caption.empty()) F::Text(&button.gameObject(), "Text", caption, {0, 0}, size, 32.0f);
    if (action) button.onClick.AddListener(owner, std::move(action));
    return button;
}

// An action button template: a button with its caption, made where the status panel asks.
StatusHandler::ButtonTemplate ButtonTemplate(const std::string& name, const std::string& caption,
                                             const std::string& icon) {
    return [name, caption, icon](GameObject* parent) -> TextButton& {
        engine::Button& button = F::ButtonObject(parent, name, {0, 0}, {300, 110});
        if (!icon.empty()) F::Picture(&button.gameObject(), "Icon", icon, {-110, 0}, {60, 60});
        engine::Label& text = F::Text(&button.gameObject(), "Text", caption, {20, 0}, {240, 100}, 36.0f);
        // No click action is set here: the wrapper knows its button and label, and whoever calls
        // the template attaches the action.
        TextButton& wrapper = button.gameObject().AddComponent<TextButton>();
        wrapper.SetButton(&button);
        wrapper.textFields.emplace_back(&text);
        return wrapper;
    };
}

ObjectTemplate IconTemplate(const std::string& name, const std::string& sprite) {
    return [name, sprite](GameObject* parent) -> GameObject& {
        engine::Image& image = F::Picture(parent, name, sprite, {0, 0}, {90, 90});
        // The icon takes no taps, so they reach what lies beneath it.
        image.raycastTarget = false;
        return image.gameObject();
    };
}

Timer& Countdown(GameObject* parent, const std::string& name, Vector2 position) {
    engine::Label& label = F::Text(parent, name, "", position, {700, 60}, 40.0f);
    // The timer sits on the label's own object and writes to that label. The text stays empty
    // until StartCountdown is called and Update next runs.
    Timer& timer = label.gameObject().AddComponent<Timer>();
    timer.counterText = &label;
    return timer;
}

MilestonePopup& RewardPanel(GameObject* parent, const std::string& name, Vector2 position) {
    engine::Button& button = F::ButtonObject(parent, name, position, {360, 260});
    GameObject& o = button.gameObject();
    MilestonePopup& popup = o.AddComponent<MilestonePopup>();
    popup.button = &button;
    popup.coinImage = engine::MakeSprite("CoinIcon");
    popup.gemImage = engine::MakeSprite("DiamondIcon");
    popup.headerText = &F::Text(&o, "RewardHeader", "", {0, 100}, {340, 50}, 32.0f);
    popup.rewardName = &F::Text(&o, "RewardName", "", {0, -100}, {340, 50}, 30.0f);
    popup.card = &EquipmentSlotBuilder::BuildTournament(&o, "RewardCard", {0, 0});
    popup.card->gameObject().transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The card, the currency picture and the chest picture share the panel's centre, so they would
    // cover one another if shown together.
    popup.currencyReward = &F::Picture(&o, "CurrencyReward", "CoinIcon", {0, 0}, {130, 130});
    popup.chestReward = &F::Picture(&o, "ChestReward", "", {0, 0}, {140, 140});
    for (engine::Image* image : {popup.currencyReward.Get(), popup.chestReward.Get()}) image->raycastTarget = false;
    return popup;
}

// Builds the progress bar, the selector and the two reward panels at once, but only a template for
// the milestones, whose number depends on the tournament. The milestoneInfo field is left for
// BuildStatus to set.
MilestonesHandler& BuildTrack(GameObject& screen) {
    GameObject& root = F::Panel(&screen, "MilestoneTrack", {0, 40}, {1600, 520});
    MilestonesHandler& track = root.AddComponent<MilestonesHandler>();
    GameObject& holder = F::Panel(&root, "Milestones", {0, -40}, {1600, 140});
    track.milestoneHolder = &holder;
    // Equals the width of the fill below, whose left end lies at minus half of it; the three
    // numbers have to change together.
    track.trackWidth = 1400.0f;
    // The bar starts at the track's left end, level with the nodes.
    engine::Image& fill = F::Picture(&holder, "ProgressFill", "TournamentProgress", {0, 0}, {1400, 20});
    fill.type = engine::ImageType::Filled;
    fill.raycastTarget = false;
    fill.SetFillAmount(0.0f);
    engine::RectTransform& fillRect = engine::RectTransform::Of(fill.gameObject());
    // With the pivot at the left middle, position -700 and width 1400 make the bar run from -700
    // to 700. With a centred pivot the same position would put it from -1400 to 0.
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetAnchoredPosition({-700, 0});
    ProgressBar& bar = fill.gameObject().AddComponent<ProgressBar>();
    bar.bar = &fill;
    bar.barRect = &fillRect;
    track.progressBar = &bar;
    engine::Image& selector = F::Picture(&holder, "Selector", "MilestoneSelector", {0, 90}, {60, 40});
    selector.raycastTarget = false;
    track.selector = &selector.gameObject();
    // Captures nothing from BuildTrack, so the template can be called after this function has
    // returned; each call gives a node with its own icon templates.
    track.milestonePrefab = [](GameObject* parent) -> MilestoneObject& {
        engine::Button& button = F::ButtonObject(parent, "Milestone", {0, 0}, {120, 120});
        MilestoneObject& node = button.gameObject().AddComponent<MilestoneObject>();
        node.coinPrefab = IconTemplate("CoinReward", "CoinIcon");
        node.gemPrefab = IconTemplate("GemReward", "DiamondIcon");
        node.cardPrefab = IconTemplate("CardReward", "");
        node.chestPrefab = IconTemplate("ChestReward", "");
        node.claimedPrefab = IconTemplate("ClaimedMark", "ClaimedMark");
        button.onClick.AddListener(&node, [n = HandleOf(node)] {
            if (MilestoneObject* o = n.Get()) o->ShowReward();
        });
        return node;
    };
    // The reward panels stand clear above the milestones they tell of.
    track.rewardDetail = &RewardPanel(&root, "RewardDetail", {-620, 200});
    // Hidden until needed. Standing at y 200 with a height of 260, the panel reaches down to 70,
    // which is also the top of the selector: -40 for the holder, 90 for its place and 20 for half
    // its height.
    track.rewardDetail->gameObject().SetActive(false);
    track.milestonePopup = &RewardPanel(&root, "MilestonePopup", {0, 200});
    track.milestonePopup->gameObject().SetActive(false);
    return track;
}

// One row, laid out from left to right without overlap: the last text, 500 wide around x 350, ends
// at 600, the edge of the 1200 wide panel.
MilestoneInfo& BuildMilestoneInfo(GameObject* parent) {
    GameObject& o = F::Panel(parent, "MilestoneInfo", {0, -250}, {1200, 80});
    MilestoneInfo& info = o.AddComponent<MilestoneInfo>();
    info.trackCountry = &F::Picture(&o, "TrackCountry", "", {-550, 0}, {60, 40});
    info.trackName = &F::Text(&o, "TrackName", "", {-380, 0}, {260, 60}, 32.0f);
    info.disciplineImage = &F::Picture(&o, "DisciplineImage", "", {-200, 0}, {60, 60});
    info.discipline = &F::Text(&o, "Discipline", "", {-50, 0}, {220, 60}, 32.0f);
    info.ruleDescription = &F::Text(&o, "RuleDescription", "", {350, 0}, {500, 60}, 32.0f);
    return info;
}

// Builds the panel around the StatusHandler and also completes the track, so it needs the result
// of BuildTrack. infoWindow stays unset here, because that window has to be built after the other
// rows; BuildInfoWindow sets it.
StatusHandler& BuildStatus(GameObject& screen, MilestonesHandler& track) {
    GameObject& root = F::Panel(&screen, "StatusPanel", {0, 0}, {1920, 1080});
    StatusHandler& status = root.AddComponent<StatusHandler>();
    status.tournamentName = &F::Text(&root, "TournamentName", "", {0, 420}, {900, 60}, 44.0f);
    Action(
        &root, "InfoButton", "i", {520, 420}, {60, 60},
        [s = HandleOf(status)] {
            if (StatusHandler* h = s.Get()) h->ShowInfoWindow();
        },
        &status);

    GameObject& display = F::Panel(&root, "DisplayWindow", {0, 360}, {1200, 70});
    TournamentDisplayWindow& window = display.AddComponent<TournamentDisplayWindow>();
    // The wins and the rewards header share the left place at x -300, and the timer and the
    // collected text share the right one at x 300, so showing both of a pair would print one over
    // the other.
    GameObject& wins = F::Panel(&display, "WinsCounter", {-300, 0}, {500, 80});
    window.winsCounter = &wins;
    window.headerText = &F::Text(&wins, "WinsHeader", "", {-100, 0}, {250, 70}, 36.0f);
    window.winsText = &F::Text(&wins, "WinsText", "", {120, 0}, {200, 70}, 40.0f);
    window.rewardDetail = &F::Text(&display, "RewardsHeader", "Rewards", {-300, 0}, {500, 70}, 36.0f).gameObject();
    GameObject& timerHolder = F::Panel(&display, "TimerHolder", {300, 0}, {600, 80});
    window.timerHolder = &timerHolder;
    window.remainingTime = &Countdown(&timerHolder, "RemainingTime", {0, 0});
    window.rewardsCollectedInfoText =
        &F::Text(&display, "RewardsCollected", "All rewards collected", {300, 0}, {600, 70}, 32.0f).gameObject();
    status.displayWindow = &window;

    GameObject& timers = F::Panel(&root, "TournamentTimers", {0, 260}, {1000, 70});
    status.tournamentTimerObject = &timers;
    status.tournamentTimer = &Countdown(&timers, "StartTimer", {0, 0});
    status.endedTournamentTimer = &Countdown(&timers, "EndedTimer", {0, 0});
    status.entryCurrencyDescription = &F::Text(&root, "EntryFee", "", {0, -330}, {1000, 50}, 32.0f);
    status.resetCurrencyDescription = &F::Text(&root, "ResetFee", "", {0, -380}, {1000, 50}, 32.0f);
    // The fee texts show only before the start.
    status.entryCurrencyDescription->gameObject().SetActive(false);
    status.resetCurrencyDescription->gameObject().SetActive(false);

    // The track and the status panel refer to the same row: the track to its component, the panel
    // to its object. The row is a child of the status panel, so hiding that panel hides it too.
    track.milestoneInfo = &BuildMilestoneInfo(&root);
    status.milestoneInfoHolder = &track.milestoneInfo->gameObject();

    GameObject& bottom = F::Panel(&root, "BottomPanel", {0, -460}, {1920, 160});
    status.bottomPanel = &bottom;
    GameObject& buttons = F::Panel(&bottom, "Buttons", {-160, 0}, {1000, 130});
    status.buttonsHolder = &buttons;
    // These are templates only: no button exists until one is called with a parent. Separate ones
    // per currency let the icon differ, while joining and retrying with the same currency use the
    // same icon.
    status.freeJoinBtn = ButtonTemplate("JoinFreeButton", "", "");
    status.gemsJoinBtn = ButtonTemplate("JoinGemsButton", "", "DiamondIcon");
    status.seasonPassJoinBtn = ButtonTemplate("JoinSeasonPassButton", "", "SeasonPassIcon");
    status.gemsRetryBtn = ButtonTemplate("RetryGemsButton", "", "DiamondIcon");
    status.seasonPassRetryBtn = ButtonTemplate("RetrySeasonPassButton", "", "SeasonPassIcon");
    status.playBtn = ButtonTemplate("PlayTournamentButton", "PLAY", "");
    status.claimBtn = ButtonTemplate("ClaimButton", "CLAIM", "");

    return status;
}

// The tournament's rules over the whole screen: built last, so that no row of the screen draws over
// it; a backdrop over the tournament and a panel under the texts.
void BuildInfoWindow(GameObject& screen, StatusHandler& status) {
    UIWindow& info = F::Window(&screen, "TournamentInfoWindow", {0, 0}, {900, 500}, false);
    GameObject& infoObject = info.gameObject();
    // Stretching replaces the 900 by 500 size given above, so the backdrop covers the whole
    // screen; the visible dialog is the inner panel of that size.
    engine::RectTransform::Of(infoObject).Stretch();
    F::ModalBackdrop(infoObject);
    GameObject& infoPanel = F::Panel(&infoObject, "TournamentInfoPanel", {0, 0}, {900, 500});
    infoPanel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    TournamentInfoWindow& infoWindow = infoObject.AddComponent<TournamentInfoWindow>();
    infoWindow.header = &F::Text(&infoPanel, "InfoHeader", "", {0, 180}, {800, 70}, 40.0f);
    infoWindow.lossInfo = &F::Text(&infoPanel, "LossInfo", "", {0, 0}, {800, 250}, 32.0f);
    Action(
        &infoPanel, "CloseInfoButton", "OK", {0, -190}, {200, 80},
        [w = HandleOf(info)] {
            if (UIWindow* window = w.Get()) window->Hide(true);
        },
        &infoWindow);
    // Starts hidden; the status panel reaches it through the reference set on the next line, which
    // BuildStatus left empty.
    infoObject.SetActive(false);
    status.infoWindow = &infoWindow;
}

LossesHandler& BuildLosses(GameObject& screen) {
    GameObject& row = F::Panel(&screen, "Losses", {0, -180}, {800, 70});
    LossesHandler& losses = row.AddComponent<LossesHandler>();
    losses.lossesHolder = &F::Panel(&row, "LossesHolder", {0, 0}, {800, 70});
    // One slot with its mark on top. The mark is 48 wide in a slot of 56, leaving a rim of 4 on
    // each side.
    losses.lossPrefab = [](GameObject* parent) -> Loss& {
        engine::Image& slot = F::Picture(parent, "Loss", "LossSlot", {0, 0}, {56, 56});
        slot.raycastTarget = false;
        Loss& loss = slot.gameObject().AddComponent<Loss>();
        engine::Image& mark = F::Picture(&slot.gameObject(), "LossMark", "LossMark", {0, 0}, {48, 48});
        mark.raycastTarget = false;
        // Refers to the mark alone, so switching it off leaves the empty slot in place.
        loss.lossIdentifier = &mark.gameObject();
        return loss;
    };
    row.SetActive(false);
    return losses;
}

}  // namespace

void TournamentsSceneBuilder::Build(engine::Scene& scene) {
    GameObject& canvas = GameObject::Create(scene, "TournamentsCanvas");
    F::RootCanvas(canvas).sortingOrder = kSortingOrder;
    engine::RectTransform::Of(canvas).Stretch();
    GameObject& screenObject = F::FullScreen(&canvas, "TournamentsScreen");
    // Inactive from here until the end of Build, so that no component below comes alive while its
    // references are still unset.
    screenObject.SetActive(false);
    // The backdrop hides the home screen beneath and catches every tap meant for it.
    F::ModalBackdrop(screenObject, F::kHidden);
    F::Background(&screenObject, "TournamentsBackground", "TournamentsBackground");
    TournamentsScreen& screen = screenObject.AddComponent<TournamentsScreen>();

    // Placed from the centre, the button's left edge is at -840 - 100 = -940, 20 inside a 1920
    // wide screen. Pin takes the corner it belongs to, {0, 1} being the upper left.
    F::Pin(Action(
               &screenObject, "BackButton", "Back", {-840, 480}, {200, 90},
               [s = HandleOf(screen)] {
                   if (TournamentsScreen* t = s.Get()) t->GoBack();
               },
               &screen)
               .gameObject(),
           {0.0f, 1.0f});
    GameObject& toggles = F::Panel(&screenObject, "TournamentToggles", {0, 480}, {700, 90});
    engine::ToggleGroup& group = toggles.AddComponent<engine::ToggleGroup>();
    engine::Toggle& current = F::Tab(&toggles, "CurrentTournamentToggle", {-170, 0}, {320, 80});
    F::Text(&current.gameObject(), "Text", "Current", {0, 0}, {300, 70}, 34.0f);
    engine::Toggle& next = F::Tab(&toggles, "NextTournamentToggle", {170, 0}, {320, 80});
    F::Text(&next.gameObject(), "Text", "Next", {0, 0}, {300, 70}, 34.0f);
    // One group makes the two tabs exclude each other.
    current.SetGroup(&group);
    next.SetGroup(&group);
    screen.currentTournamentToggle = &current;
    screen.nextTournamentToggle = &next;

    MilestonesHandler& track = BuildTrack(screenObject);
    screen.milestonesHandler = &track;
    StatusHandler& status = BuildStatus(screenObject, track);
    screen.statusHandler = &status;
    screen.lossesHandler = &BuildLosses(screenObject);

    // Lies over the same area as the track and starts hidden. The screen gets both the object, to
    // switch it, and further down the component as its hooks.
    GameObject& championships = F::Panel(&screenObject, "ChampionshipsPanel", {0, 0}, {1600, 700});
    championships.SetActive(false);
    screen.championshipsPanel = &championships;
    ChampionshipsPanel& entry = championships.AddComponent<ChampionshipsPanel>();
    entry.championshipsName = &F::Text(&championships, "ChampionshipName", "", {0, 250}, {1200, 80}, 48.0f);
    entry.userName.emplace_back(&F::Text(&championships, "ChampionshipUserName", "", {0, 150}, {800, 60}, 36.0f));
    entry.timer = &Countdown(&championships, "ChampionshipTimer", {0, 0});
    entry.goToChampionshipButton = &Action(
        &championships, "GoToChampionshipButton", "Open", {0, -150}, {360, 110},
        [e = HandleOf(entry)] {
            if (ChampionshipsPanel* p = e.Get()) p->GoToChampionShip();
        },
        &entry);
    screen.championshipsPanelHooks = &entry;

    // The player's way to bring the list up to date when it looks stale; under the windows below.
    F::Pin(Action(
               &screenObject, "RestartWindowButton", "Reload", {840, 480}, {200, 90},
               [s = HandleOf(screen)] {
                   if (TournamentsScreen* t = s.Get()) t->ShowRestartWindow();
               },
               &screen)
               .gameObject(),
           {1.0f, 1.0f});

    // Made after the rows and the Reload button, so it draws over them, and its backdrop keeps
    // taps from reaching them.
    GameObject& restart = F::FullScreen(&screenObject, "RestartWindow");
    F::ModalBackdrop(restart);
    GameObject& restartPanel = F::Panel(&restart, "RestartPanel", {0, 0}, {900, 500});
    restartPanel.AddComponent<engine::Image>();
    F::Text(&restartPanel, "RestartText", "Restart the game to bring the tournaments up to date.", {0, 80},
            {800, 200}, 36.0f);
    Action(
        &restartPanel, "RestartButton", "Restart", {0, -100}, {300, 90},
        [s = HandleOf(screen)] {
            if (TournamentsScreen* t = s.Get()) t->RestartApp();
        },
        &screen);
    // The handle is to the window object itself, which is simply switched off; the Restart button
    // above goes through the screen instead.
    Action(
        &restartPanel, "CloseRestartButton", "Later", {0, -195}, {240, 70},
        [o = HandleOf(restart)] {
            if (GameObject* w = o.Get()) w->SetActive(false);
        },
        &screen);
    restart.SetActive(false);
    screen.restartWindow = &restart;
    // Comes after the restart window too, and fills in the one reference that BuildStatus left
    // open.
    BuildInfoWindow(screenObject, status);

    screenObject.SetActive(true);
}
