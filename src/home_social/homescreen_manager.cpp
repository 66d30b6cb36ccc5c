/*
 * Drives the home screen: fills top bars and badges, prices the chosen discipline, starts a match
 * and reports a finished race to the server. ChangeDiscipline decides whether Play is open; PM
 * goes on to PlayPM directly or through the confirmation, and GetPMInfo fetches the match and
 * opens the pre-match screen. SimOrPlay then loads the race or, for a simulated match, goes
 * straight to the end routines. The match travels between these steps in
 * race::MatchInfo::instance. Start, OnEnable and OnDestroy do nothing unless Awake has registered
 * the component.
 */
#include "home_social/homescreen_manager.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_reveal.h"
#include "boxes_shop/boxes_gained.h"
#include "boxes_shop/reward_code.h"
#include "cards/all_equipment_data.h"
#include "cards/attribute_loadouts.h"
#include "cards/equipment_color_script.h"
#include "cards/match_loadout.h"
#include "cards/player_frame_manager.h"
#include "cards/xp_tooltip.h"
#include "competitions/milestone_data.h"
#include "competitions/season_recap.h"
#include "competitions/stage_progress.h"
#include "competitions/tournament_data.h"
#include "engine/asset_load.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "home_social/discipline_select.h"
#include "home_social/divider_manager.h"
#include "home_social/home_screen_links.h"
#include "home_social/match_end_reply.h"
#include "home_social/notification.h"
#include "home_social/post_match_screen_script.h"
#include "home_social/pre_match_screen_script.h"
#include "home_social/race_result_data.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/simple_tooltip.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_window.h"
#include "profile/dev/developer_access.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/race_end_response.h"
#include "profile/remote_logger.h"
#include "profile/server_api.h"
#include "profile/server_date_time.h"
#include "race/match_info.h"
#include "race/match_results.h"
#include "race/race_scene_builder.h"

namespace {

// May be null, so callers test it. The coroutines call it again after a wait where they still need
// the player, because a pointer fetched before the wait may be out of date by then.
PlayerManager* Player() { return PlayerManager::Instance(); }

// Only reports: callers carry on afterwards, so a failed cancel or championship end still runs the
// steps that follow it.
void ShowFailure(const engine::WebRequest& request) {
    if (request.Failed()) ErrorMessage::Show(request.error);
}

// A gain of the match end: a whole number in the int range, as the server writes it.
bool WholeGain(const std::string& text) {
    // Parsing into 64 bits lets a number beyond int be read and then refused by the range test:
    // "3000000000" parses but exceeds INT32_MAX. The `last == end` test refuses trailing text, so
    // "12.5" fails at the point, while "-7" passes.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && last == end && value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

// --- life -----------------------------------------------------------------------------------

void HomescreenManager::Awake() {
    // A second home screen (a scene loaded twice) steps aside without a word.
    if (instance_ && instance_.Get() != this) {
        // Returning before `registered_` is set makes the duplicate's Start, OnEnable and
        // OnDestroy do nothing, so it neither subscribes to events nor unregisters the first home
        // screen's link.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    // `registered_` marks the one instance that owns the static pointer and the race link;
    // OnDestroy gives back both only when it is set.
    instance_ = this;
    registered_ = true;
    race::HomescreenManagerLink::Register(*this, *this);

    PlayerManager* player = Player();
    // Discipline 0 is no real choice here: ChangeDiscipline takes it to mean "the free one". A
    // stored 0 would therefore point at itself, so it is replaced by 1 in the settings as well as
    // in memory.
    int free = engine::Settings().GetInt("FreeDiscipline", 1);
    if (free == 0) {
        free = 1;
        engine::Settings().SetInt("FreeDiscipline", 1);
    }
    if (player) player->freeDiscipline = free;

    // Has to be set before ShowPrice below, which splits this code into currency and amount.
    // Without a player the price of stage 1, "d1", stands in.
    MatchCost = MatchCostFor(player ? player->max_stage : 1);

    if (player && ReloadButton) {
        // The player manager is looked up at the tap rather than captured, so the listener holds
        // no pointer that could outlive it.
        ReloadButton->onClick.AddListener(this, [] {
            if (PlayerManager* p = Player()) p->RestartApp();
        });
    }
    // The inactivity window and its text belong to this scene, but the player manager works with
    // them, so each new home screen hands over its own.
    if (player) {
        player->InactivityWindow = InactivityWindow;
        player->InactivityText = InactivityText;
    }
    // Debug actions: only a developer build wires them.
    if (ResetAccountButton) {
        // Outside a developer build the button is hidden rather than left without an action.
        // ResetAccountIE tests the access again, so the wiring is not the only gate.
        if (DeveloperAccess::Allowed())
            ResetAccountButton->onClick.AddListener(this, [this] { engine::StartCoroutine(*this, ResetAccountIE()); });
        else ResetAccountButton->gameObject().SetActive(false);
    }
    // The baseline for CheckForStageUp: stages reached before this screen opened raise no
    // stage-up, only a later rise of max_stage does.
    CompareStage = player ? player->max_stage : 0;
    ShowPrice();
    // Kept so that ChangeDiscipline can update the localization key along with the plain text; the
    // label may have no LocalizedText, and the handle then stays empty.
    if (PerformanceDisciplineNameText)
        disciplineNameLoc_ = PerformanceDisciplineNameText->gameObject().GetComponent<LocalizedText>();
    if (DebugButton) {
        DebugButton->onClick.RemoveAllListeners();
        if (DeveloperAccess::Allowed()) DebugButton->onClick.AddListener(this, [this] { TestFunction(); });
        else DebugButton->gameObject().SetActive(false);
    }
    // A recap is shown only from 4000 old trophies upwards: 4000 qualifies, 3999 does not.
    // DisplaySeasonRecap clears the player's copy, so the next home screen does not show the same
    // recap again.
    if (player && player->UserSeasonRecap && player->UserSeasonRecap->TrophiesOld >= 4000)
        DisplaySeasonRecap(*player->UserSeasonRecap);
}

void HomescreenManager::Start() {
    // A duplicate that Awake has turned away must not start a second quit-wait loop or consume the
    // tutorial step.
    if (!registered_) return;
    PlayerManager* player = Player();
    // When the stages were loaded before this scene opened, the progress bar and badges are filled
    // at once instead of waiting for the next profile load event.
    if (player && player->StagesLoaded) {
        if (DividerManager* bar = DividerManager::instance()) bar->UpdateProgress();
        ManageHomescreenNotifications();
    }
    // The step is set back to 0 as soon as the welcome figure is shown, so coming back to the home
    // screen does not greet the player twice.
    if (player && player->TutorialStep > 0) {
        if (WelcomeMan) WelcomeMan->SetActive(true);
        player->TutorialStep = 0;
    }
    engine::StartCoroutine(*this, CheckRageQuitLoop());
    UpdateTopBars();
}

// The order of the pushes is a contract with OnDisable, which removes by position: tokens 0 and 1
// belong to OnProfileLoad, token 2 to OnResourceChange. A new subscription needs its matching
// removal there.
void HomescreenManager::OnEnable() {
    if (!registered_) return;
    shownTokens_.push_back(MyUIEvents::OnProfileLoad.AddListener(this, [this] { ManageHomescreenNotifications(); }));
    shownTokens_.push_back(MyUIEvents::OnProfileLoad.AddListener(this, [this] { CheckForStageUp(); }));
    shownTokens_.push_back(MyUIEvents::OnResourceChange.AddListener(this, [this] { UpdateTopBars(); }));
}

void HomescreenManager::OnDisable() {
    // The size tests cover a component that never subscribed, such as a duplicate: its list is
    // empty and 0 is passed in place of a token.
    MyUIEvents::OnProfileLoad.RemoveListener(shownTokens_.size() > 0 ? shownTokens_[0] : 0);
    MyUIEvents::OnProfileLoad.RemoveListener(shownTokens_.size() > 1 ? shownTokens_[1] : 0);
    MyUIEvents::OnResourceChange.RemoveListener(shownTokens_.size() > 2 ? shownTokens_[2] : 0);
    // Emptying the list lets the next OnEnable start again at position 0; otherwise the fixed
    // positions above would name old tokens.
    shownTokens_.clear();
}

void HomescreenManager::OnDestroy() {
    if (!registered_) return;
    race::HomescreenManagerLink::Unregister(*this);
    // The static pointer is cleared only if it still names this component, so a home screen that
    // has taken over meanwhile keeps its place.
    if (instance_.Get() == this) instance_.Reset();
}

// --- hub ------------------------------------------------------------------------------------

void HomescreenManager::UpdateTopBars() {
    for (const auto& handle : TopBars) {
        PlayerFrameManager* frame = handle.Get();
        // Bars that are gone, disabled or hidden are skipped; a bar that becomes visible later is
        // not filled from here until the next resource change or call.
        if (frame && frame->enabled() && frame->gameObject().activeInHierarchy()) frame->UpdateInfo();
    }
}

void HomescreenManager::ManageHomescreenNotifications() {
    PlayerManager* player = Player();
    if (!player) return;
    // Acts only when flag and badge disagree, so a badge that is already showing is not shown
    // afresh on every profile load.
    auto follow = [](Notification* badge, bool flag) {
        if (!badge) return;
        if (flag && !badge->IsShown()) badge->ShowNotification("!");
        else if (!flag && badge->IsShown()) badge->HideNotification();
    };
    follow(ShopNotification.Get(), player->ShopNotification);
    follow(CardsNotification.Get(), player->CardsNotification);
    if (Notification* upgrades = UpgradesNotification.Get()) {
        // The upgrades badge carries a number, so it has a third case: while shown, only its text
        // changes. Going from 2 to 3 upgrades rewrites "2" as "3", and 0 or less hides the badge.
        const int count = player->UpgradeNotification;
        if (count <= 0) {
            if (upgrades->IsShown()) upgrades->HideNotification();
        } else if (upgrades->IsShown()) {
            upgrades->UpdateNotificationText(std::to_string(count));
        } else {
            upgrades->ShowNotification(std::to_string(count));
        }
    }
}

void HomescreenManager::CheckForStageUp() {
    PlayerManager* player = Player();
    if (!player) return;
    if (CompareStage < player->max_stage) {
        // Raising the baseline first makes each rise count once. A jump from stage 4 to 6 gives a
        // single stage-up, and the next profile load finds 6 against 6 and shows nothing.
        CompareStage = player->max_stage;
        if (StageUpGO) StageUpGO->SetActive(true);
        if (StageScreensHooks* stages = StageScreensLink::Get()) stages->ShowStageUp();
    }
    // This runs on every profile load, so the loop test is what keeps a second refresh loop from
    // being started. Below stage 3 no tournament data is fetched.
    if (player->max_stage >= 3) {
        TournamentManagerHooks* tournaments = TournamentManagerLink::Get();
        if (tournaments && !tournaments->RefreshLoopRunning()) tournaments->DownloadData();
    }
}

// Holds Play closed until the server's playAgainTime and shows the time left; the loop below calls
// it once a second. A time that cannot be parsed leaves button and label as they are.
void HomescreenManager::CheckRageQuit() {
    PlayerManager* player = Player();
    if (!player) return;
    const std::optional<std::int64_t> until = ServerDateTime::Parse(player->playAgainTime);
    if (!until) return;
    playIn = std::chrono::seconds(*until - ServerDateTime::NowUnix());
    if (playIn.count() > 0) {
        // Remembers that this wait closed Play. Without it, each tick after the wait would reopen
        // a button that PM has closed for a match being started.
        checkButton = true;
        // Repeated on every tick, because ChangeDiscipline may have opened the button in between
        // when the player picked another discipline.
        if (PlayButton) PlayButton->interactable = false;
        if (RaceQuitText) {
            if (!RaceQuitText->gameObject().activeSelf()) RaceQuitText->gameObject().SetActive(true);
            // Hours are not shown: the label reads the minutes part of the span only.
            const long long total = playIn.count();
            // With 3725 seconds left this gives 3725 / 60 = 62, 62 % 60 = 2 and 3725 % 60 = 5, so
            // the label reads "Play again in: 2m 5s".
            RaceQuitText->SetText("Play again in: " + std::to_string((total / 60) % 60) + "m " +
                                  std::to_string(total % 60) + "s");
        }
    } else if (checkButton) {
        checkButton = false;
        if (RaceQuitText) RaceQuitText->gameObject().SetActive(false);
        // Play is not simply switched on: ChangeDiscipline decides again whether the match is free
        // or the player can pay for it.
        ChangeDiscipline(currentDiscipline);
    }
}

engine::Routine HomescreenManager::CheckRageQuitLoop() {
    // Has no exit of its own; it runs as a coroutine of this component and checks once before the
    // first wait, so a running lock shows at once.
    while (true) {
        CheckRageQuit();
        co_await engine::WaitSeconds(1.0);
    }
}

void HomescreenManager::ChangeScene(const std::string& SceneName) {
    if (PlayerManager* player = Player()) player->MyLoadScene(SceneName, true);
}

void HomescreenManager::ChangeChampionships() { ChangeScene("Championships"); }

void HomescreenManager::OpenTournaments() { engine::StartCoroutine(*this, OpenTournamentsIE()); }

// Opens the tournaments scene in three steps: the stage test, a list download if none is held,
// then the scene load. The first two can end the attempt, the stage test with a tooltip and the
// download with a log entry.
engine::Routine HomescreenManager::OpenTournamentsIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    // Without StageProgress the threshold falls back to 3, the same stage from which
    // CheckForStageUp fetches tournament data.
    const int unlock = StageProgress::instance ? StageProgress::instance->unlockStageForTournaments : 3;
    if (player->stage < unlock) {
        std::string text;
        if (LocalizationManager* texts = LocalizationManager::instance.Get())
            text = LocalizationManager::ReplaceTextVariable(texts->GetLocalizedValue("unlocked_stage_x"),
                                                            std::to_string(unlock), "", "");
        if (UIWindow* tooltip = TournamentTooltipWindow1.Get()) {
            tooltip->SetText(text);
            tooltip->gameObject().SetActive(true);
            tooltip->ShowForSeconds(2.0f);
        }
        co_return;
    }
    TournamentManagerHooks* tournaments = TournamentManagerLink::Get();
    // A missing manager and an empty list both end up here, but only an existing manager can
    // download; without one `download` stays null and the attempt ends at the test below.
    if (!tournaments || !tournaments->HasTournaments()) {
        RemoteLogger::LogEngineError("Missing tournaments! Downloading again");
        auto download = tournaments ? tournaments->DownloadList() : nullptr;
        if (download) co_await engine::WaitFor(download);
        // Three ways to fail are caught: no download started, the task itself failed, or it
        // finished with false. `value_or(false)` treats a result without a value as a failure too.
        if (!download || download->Failed() || !download->value.value_or(false)) {
            RemoteLogger::LogEngineError("Unable to download tournaments. Cant open Tournament Scree");
            co_return;
        }
    }
    auto load = player->MyLoadScene("Tournaments", false);
    co_await engine::WaitFor(load);
    // Waits for the load because the screen can only be filled once its scene is there. The link
    // is read again, since the component behind it may have changed during the wait.
    if (TournamentManagerHooks* screen = TournamentManagerLink::Get()) screen->InitTournamentScreen();
}

void HomescreenManager::ShowMyProfile() {
    if (ProfileGO) ProfileGO->SetActive(true);
    if (PlayerManager* player = Player()) player->GetUserProfile(player->userID);
}

// Swaps the hub for the progress screen. HideProgressScreen has to reverse every switch made here,
// so a canvas added to one belongs in the other.
void HomescreenManager::ShowProgressScreen() {
    if (ProgressScreenGO) ProgressScreenGO->SetActive(true);
    if (StageProgressCanvas) StageProgressCanvas->SetActive(true);
    if (UpdatingCanvas) UpdatingCanvas->SetActive(false);
    if (BaseCanvas) BaseCanvas->SetActive(false);
    if (StageScreensHooks* stages = StageScreensLink::Get()) stages->LoadProgressScreen();
}

void HomescreenManager::HideProgressScreen() {
    if (ProgressScreenGO) ProgressScreenGO->SetActive(false);
    // Called while StageProgressCanvas is still on; the canvas is switched off only at the end of
    // the method. The slide back is given 0.2 seconds.
    if (StageScreensHooks* stages = StageScreensLink::Get()) stages->ResetProgressContent(0.2f);
    if (UpdatingCanvas) UpdatingCanvas->SetActive(true);
    if (BaseCanvas) BaseCanvas->SetActive(true);
    if (StageProgressCanvas) StageProgressCanvas->SetActive(false);
}

void HomescreenManager::HidePopUps(bool hideDisciplineSelect) {
    if (hideDisciplineSelect && DisciplineSelectWindow) DisciplineSelectWindow->Hide(false);
    if (PerformanceDetailWindow) PerformanceDetailWindow->SetActive(false);
    if (XPTooltip* tooltip = xpTooltip.Get(); tooltip && tooltip->gameObject().activeSelf()) tooltip->HideXpTooltip();
    std::vector<SimpleTooltip*> tooltips;
    // Only tooltips below UpdatingCanvas are found this way; one placed under another canvas would
    // stay open.
    if (UpdatingCanvas) UpdatingCanvas->GetComponentsInChildren(tooltips);
    for (SimpleTooltip* tooltip : tooltips) tooltip->HideTooltip();
}

// Switches off the object this component itself sits on, not a single window.
void HomescreenManager::closePopUp() { gameObject().SetActive(false); }

void HomescreenManager::RestartApp() {
    if (PlayerManager* player = Player()) player->RestartApp();
}

void HomescreenManager::DisplaySeasonRecap(const SeasonRecap& seasonRecap) {
    // The argument can refer to the player's own UserSeasonRecap, as it does when called from
    // Awake. The copy keeps the data valid for the recap screen whatever happens to that field
    // during the call.
    const SeasonRecap recap = seasonRecap;
    if (SeasonRecapHooks* screen = SeasonRecapLink::Get(); screen && UpdatingCanvas)
        screen->DisplaySeasonRecap(*UpdatingCanvas, recap);
    if (PlayerManager* player = Player()) player->UserSeasonRecap.reset();
}

void HomescreenManager::StartSendBoxRequest(int slot) {
    // A second tap while the collect is in flight sends nothing.
    if (collectGuard_.busy()) return;
    // Comes after the busy test, so a refused tap leaves the canvas as it is. The guard itself is
    // taken in SendBoxRequest, not here.
    if (UpdatingCanvas) UpdatingCanvas->SetActive(false);
    engine::StartCoroutine(*this, SendBoxRequest(slot));
}

// Collects the box in `slot` and shows its contents. A readable reply ends in the reveal; a failed
// request, an empty reply or a multi-login reply brings the home canvas back and reads the profile
// and boxes again.
engine::Routine HomescreenManager::SendBoxRequest(int slot) {
    PlayerManager* player = Player();
    // The hold lives in the coroutine's frame, so an early return releases it as well and a later
    // collect is not blocked.
    std::optional<PressGuard::Hold> hold = collectGuard_.TryBegin();
    if (!player || !hold) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("slot", slot);
    player->AddMultiLoginInfo(form);
    auto request = player->SendFormPost("collectSlot.php", form);
    co_await engine::WaitFor(request);
    // Released as soon as the reply is in: the guard covers the request, not the reveal that
    // follows.
    hold.reset();
    bool revealed = false;
    if (request->Failed()) {
        ErrorMessage::Show(request->error);
    } else if ((player = Player())) {
        player->FirebaseLogEvent("box_open");
        player->CheckResponseForMultiLogin(request->text);
        // A multi-login reply is no reward, so it must not reach the reveal; it was handled just
        // above and falls through to the restore at the end.
        if (!request->text.empty() && !PlayerManager::IsMultiLoginReply(request->text)) {
            // An unreadable reply is logged and the reveal still runs the refreshes (the box may
            // have been opened on the server).
            if (BoxOpeningGO) BoxOpeningGO->SetActive(true);
            if (BoxReveal::ShowReply(request->text, true) == RewardResponse::Form::Unreadable) {
                // Nothing can be shown, so the opening screen is closed again and the hub switched
                // back on; otherwise the player would be left on an empty screen.
                if (BoxOpeningGO) BoxOpeningGO->SetActive(false);
                if (UpdatingCanvas) UpdatingCanvas->SetActive(true);
                co_return;
            }
            // After a reveal the home canvas stays off here, because switching it on now would put
            // the hub back while the box is being shown.
            revealed = true;
        }
    }
    if (revealed) co_return;
    // Nothing to reveal: the home screen comes back and shows the server's boxes as they are now.
    if (UpdatingCanvas) UpdatingCanvas->SetActive(true);
    // Looked up under a new name because `player` is not refreshed on the failure path, where the
    // wait may have outlasted it.
    if (PlayerManager* p = Player()) {
        p->getProfile();
        p->UpdateBoxesInfo();
    }
}

// --- match start ----------------------------------------------------------------------------

std::string HomescreenManager::MatchCostFor(int maxStage) {
    // A price code is a currency letter followed by the amount. The amount equals the highest
    // stage up to a cap of 13: stage 5 gives "d5", stages 13 and 20 both give "d13".
    return "d" + std::to_string(maxStage < 14 ? maxStage : 13);
}

void HomescreenManager::ShowPrice() {
    // The first letter picks the icon, 'd' for diamonds and otherwise coins; the rest is the
    // amount, so "d5" shows the diamond icon and "5".
    const bool diamonds = !MatchCost.empty() && MatchCost[0] == 'd';
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (MatchPriceCurrencyImage && assets)
        MatchPriceCurrencyImage->sprite = diamonds ? assets->DiamondIcon : assets->CoinIcon;
    // The empty test is needed: substr(1) on an empty string throws std::out_of_range.
    const std::string amount = MatchCost.empty() ? std::string() : MatchCost.substr(1);
    if (MatchPriceText) MatchPriceText->SetText(amount);
    if (ConfirmWindowPriceText) ConfirmWindowPriceText->SetText(amount);
}

// Answers for the moment of the call. EndPMduelIE draws a new free discipline, so a result needed
// later has to be taken beforehand, as CancelMatch does. Without a player no match counts as free.
bool HomescreenManager::IsFreeMatch() const {
    const PlayerManager* player = Player();
    return player && currentDiscipline == player->freeDiscipline;
}

// Switches the hub to `discipline`, with 0 standing for the free one, and decides whether Play is
// open. CheckRageQuit, CancelConfirmPlay and GetPMInfo also call it with the unchanged discipline
// just to have that decision made again.
void HomescreenManager::ChangeDiscipline(int discipline) {
    PlayerManager* player = Player();
    if (discipline == 0 && player) {
        if (player->freeDiscipline == 0) {
            player->freeDiscipline = 1;
            engine::Settings().SetInt("FreeDiscipline", 1);
        }
        discipline = player->freeDiscipline;
    }
    // Set before the rest because IsFreeMatch below compares this field, not the argument.
    currentDiscipline = discipline;

    if (CanEquipCardBubble) {
        const auto& cards = AllEquipmentData::instance;
        CanEquipCardBubble->SetActive(cards && cards->HasUnequippedSlot(discipline));
    }
    if (PreloadedAssets* assets = PreloadedAssets::instance.Get()) {
        if (DisciplineImage) DisciplineImage->sprite = assets->DisciplineIcons[discipline];
        if (PerformanceDisciplineImage) PerformanceDisciplineImage->sprite = assets->DisciplineIcons[discipline];
        if (PerformanceDisciplineNameText)
            PerformanceDisciplineNameText->SetText(assets->DisciplineNames.At(discipline));
        // The localized label gets the new key too, so that it does not go on holding the key of
        // the previous discipline.
        if (LocalizedText* loc = disciplineNameLoc_.Get())
            loc->UpdateTextKey(assets->DisciplineNameKeys.At(discipline));
    }
    if (EquipmentColorScript* model = HomescreenPlayerModel.Get()) model->UpdateColors(discipline);
    for (const auto& row : PerformanceDetailAttributes)
        if (AttributeLoadouts* bar = row.Get()) bar->UpdateAttribute(discipline);

    if (IsFreeMatch()) {
        if (PlayButtonPrice) PlayButtonPrice->Hide(false);
        if (PlayButton) PlayButton->interactable = true;
    } else {
        if (PlayButtonPrice) PlayButtonPrice->Show();
        const PriceCode price = ReadPriceCode(MatchCost);
        // A paid match opens Play only if the player can afford the price. The same code is what
        // GetPMInfo sends as "paid", so test and charge rest on one value.
        if (PlayButton) PlayButton->interactable = player && player->CanIBuyThis(price.amount, price.currency);
    }
}

void HomescreenManager::PM(bool simPM) {
    // Simulated matches end without a race: only a developer build may start one.
    sim = simPM && DeveloperAccess::Allowed();
    // Closed at once so that a second tap cannot start another match while the confirmation or the
    // request is open. CancelConfirmPlay and a failed start reopen it through ChangeDiscipline.
    if (PlayButton) PlayButton->interactable = false;
    if (IsFreeMatch()) {
        PlayPM(false);
        return;
    }
    if (UIWindow* confirm = ConfirmPlayWindow.Get()) {
        confirm->gameObject().SetActive(true);
        confirm->ShowWithAnim();
    }
}

void HomescreenManager::CancelConfirmPlay() {
    if (UIWindow* confirm = ConfirmPlayWindow.Get()) confirm->Hide(true);
    // Reopens Play after PM has closed it, provided the match is free or still affordable.
    ChangeDiscipline(currentDiscipline);
}

void HomescreenManager::PlayPM(bool isTournament) {
    // A tournament race does not come through the price confirmation, so its window is left alone.
    if (UIWindow* confirm = ConfirmPlayWindow.Get(); confirm && !isTournament) confirm->Hide(true);
    HidePopUps();
    if (PlayerManager* player = Player()) player->FirebaseLogEvent("PlayPM");
    engine::StartCoroutine(*this, GetPMInfo(isTournament));
}

// Gets the match record and prepares it for the pre-match screen. A normal match is requested from
// the server here; a tournament race expects its record in race::MatchInfo::instance already and
// joins at the shared part below.
engine::Routine HomescreenManager::GetPMInfo(bool isTournament) {
    PlayerManager* player = Player();
    if (!player) co_return;
    if (!isTournament) {
        engine::WebForm form;
        form.AddField("userID", player->userID);
        form.AddField("sport", currentSport);
        form.AddField("venue", currentVenueID);
        form.AddField("discipline", currentDiscipline);
        engine::Log::Info("venue: " + std::to_string(currentVenueID) +
                          " discipline: " + std::to_string(currentDiscipline));
        player->AddMultiLoginInfo(form);
        // The field is sent only for a paid match; a free one goes without any price.
        if (!IsFreeMatch()) form.AddField("paid", MatchCost);
        // A refusal ("Error:") ends the attempt as the server meant; any other reply that is no
        // match record fails like a dropped connection: the panel, the balances read back (a
        // paid match may have been charged) and Play offered again.
        auto pending = player->FetchRead<std::shared_ptr<race::MatchInfo>>(
            {.script = "PMduel.php", .form = std::move(form), .logReply = true},
            [](const std::string& reply, std::string& error) -> std::optional<std::shared_ptr<race::MatchInfo>> {
                // The result has two layers: an empty optional is a failed read, while an optional
                // holding a null pointer is the server's refusal. The code after the wait tells
                // the two apart, so they must not be merged.
                if (reply.rfind("Error:", 0) == 0) return std::shared_ptr<race::MatchInfo>();
                std::shared_ptr<race::MatchInfo> match = race::MatchInfo::FromJson(reply, &error);
                if (!match) return std::nullopt;
                return match;
            });
        std::optional<std::shared_ptr<race::MatchInfo>> started = co_await pending;
        player = Player();
        if (!player) co_return;
        // Failed read: the profile is fetched because the balance on screen may no longer match
        // the server's.
        if (!started) {
            player->getProfile();
            ChangeDiscipline(currentDiscipline);
            co_return;
        }
        // The refusal case, with a reply but no match. Leaving here keeps the earlier record in
        // race::MatchInfo::instance untouched.
        if (!*started) co_return;
        (*started)->isTournament = false;
        race::MatchInfo::instance = std::move(*started);
    }
    // Both paths meet here. The local pointer keeps the record alive for the rest of the routine.
    std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    if (!match) co_return;

    // Stored for the end of the race: EndPMduelIE and EndTournamentPMduelIE hand CurrentPB to the
    // standing to decide whether records need checking.
    if (StageProgress::instance)
        player->CurrentPB = StageProgress::instance->GetPersonalBestInSeconds(currentVenueID, currentDiscipline);
    MatchLoadout::PrepareMatchEntries(*match, currentSport, currentDiscipline);

    WeatherEffects = engine::Settings().GetInt("WeatherEffects", 1);
    // The weather setting defaults to 1 and keeps the record's weather; 0 overrides it with 0 for
    // this match.
    if (WeatherEffects == 0) match->Weather = 0;
    match->isTutorial = false;

    if (PrematchScreenGO) PrematchScreenGO->SetActive(true);
    // Last on purpose: entries, weather and flags have to be final before the pre-match screen is
    // shown.
    if (PreMatchScreenScript* prematch = PreMatchScreenScript::instance()) prematch->ShowPrematchScreen();
}

// Returns the handle so that a caller can wait for the start, as PlayTest does.
engine::RoutineHandle HomescreenManager::SimOrPlay() { return engine::StartCoroutine(*this, SimOrPlayIE()); }

engine::Routine HomescreenManager::SimOrPlayIE() {
    if (sim) {
        if (PrematchScreenGO) PrematchScreenGO->SetActive(false);
        // A simulated match needs no track and no race scene; it goes directly to the same end
        // routines as a real one.
        co_await StartEndPM();
        co_return;
    }
    auto track = engine::RunTask(PrepareTrack(), this);
    // The scene load has to wait for this: PrepareTrack puts the track data on the match record,
    // and without it there is nothing to race on.
    co_await engine::WaitFor(track);
    if (track->Failed() || !track->value.value_or(false)) {
        // Without its track the race cannot run: the pre-match screen says so and hands the
        // player back to the hub rather than counting down for ever.
        if (PreMatchScreenScript* prematch = PreMatchScreenScript::instance()) prematch->StartFailed();
        co_return;
    }
    engine::Runtime::Get().scenes().LoadSceneAsync(race::RaceSceneBuilder::kBuildIndex, engine::LoadSceneMode::Single);
    // The end routines toggle the music once more when the race is over.
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ToggleMusic();
}

engine::Task<bool> HomescreenManager::PrepareTrack() {
    // Held locally so that the loaded track goes to the record whose key was requested, even if
    // the shared instance is replaced during the wait.
    std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    if (!match) co_return false;
    const std::string key = match->TrackAssetKey();
    auto load = engine::Assets::LoadTrackAsync(key);
    // A load that could not even be started counts as a failure, like one that finishes badly;
    // both make SimOrPlayIE call StartFailed.
    if (!load) co_return false;
    co_await engine::WaitFor(load);
    if (!load->Succeeded()) {
        RemoteLogger::LogEngineError("The track " + key + " could not be loaded: " + load->Error());
        co_return false;
    }
    match->trackToSpawn = std::make_shared<const nlohmann::json>(load->Json());
    co_return true;
}

// Whether the match was paid, and its price, are fixed now and passed by value. A change of
// discipline or price during the request then cannot alter what is sent.
void HomescreenManager::CancelMatch() { engine::StartCoroutine(*this, CancelMatchIE(!IsFreeMatch(), MatchCost)); }

engine::Routine HomescreenManager::CancelMatchIE(bool paid, std::string cost) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    if (paid) form.AddField("paid", cost);
    player->AddMultiLoginInfo(form);
    auto request = player->SendFormPost("cancelMatch.php", form);
    co_await engine::WaitFor(request);
    ShowFailure(*request);
    // Read back after success and failure alike, so the balance shown is the server's and not a
    // guess about the refund.
    if (PlayerManager* p = Player()) p->getProfile();
}

// --- race end --------------------------------------------------------------------------------

engine::RoutineHandle HomescreenManager::EndPMduel() { return engine::StartCoroutine(*this, EndPMduelIE()); }

engine::RoutineHandle HomescreenManager::EndTournamentPMduel() {
    return engine::StartCoroutine(*this, EndTournamentPMduelIE());
}

engine::RoutineHandle HomescreenManager::EndChampionshipDuel() {
    return engine::StartCoroutine(*this, EndChampionshipDuelIE());
}

engine::RoutineHandle HomescreenManager::StartEndPM() {
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    // A missing record takes the normal route, where EndPMduelIE finds no match and stops.
    return match && match->isTournament ? EndTournamentPMduel() : EndPMduel();
}

void HomescreenManager::ShowPostmatch() {
    if (PostmatchScreenGO) PostmatchScreenGO->SetActive(true);
    if (PostMatchScreenScript* screen = PostMatchScreenScript::instance()) screen->ShowPostmatchScreen();
}

// Only asks for the data; the answers arrive later, so the post-match screen may open before the
// new values are in.
void HomescreenManager::RefreshAfterMatch() {
    if (PlayerManager* player = Player()) {
        player->getProfile();
        player->UpdateBoxesInfo();
        player->GetChallangeBox();
        player->GetStages();
    }
}

engine::Routine HomescreenManager::EndPMduelIE() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ToggleMusic();
    PlayerManager* player = Player();
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    if (!player || !match) co_return;
    const int free = engine::Random::Range(1, 5);
    // Drawn before the report is sent, so the free discipline changes even if that request fails.
    // It is stored as well, and Awake reads it back for the next home screen.
    player->freeDiscipline = free;
    engine::Settings().SetInt("FreeDiscipline", free);

    const race::MatchStanding standing = race::SortAndStand(match->Opponents);
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("result", GeneralNumber(standing.result));
    form.AddField("difference", GeneralNumber(standing.difference()));
    form.AddField("myPosition", standing.place);
    form.AddField("targetsMissed", standing.missedTargets);
    form.AddField("checkRecords", standing.checkRecords(player->CurrentPB) ? 1 : 0);
    form.AddField("teamID", player->myTeamInfo.ID);
    player->AddMultiLoginInfo(form);
    // Without its gains (a failure, or a reply that is not the gains) the panel shows and the
    // refreshes still bring what the server counted; no gain is shown or flown in.
    auto pending = player->FetchRead<MatchEndReply>(
        {.script = "endPMduel.php", .form = std::move(form), .logReply = true},
        [](const std::string& text, std::string& error) -> std::optional<MatchEndReply> {
            std::optional<MatchEndReply> read = MatchEndReply::Read(text);
            // All three gains have to be whole numbers. With trophies "30", coins "120" and stars
            // "" the entire reply is refused, so no partial gains are shown.
            if (!read || !WholeGain(read->trophies) || !WholeGain(read->coins) || !WholeGain(read->stars)) {
                error = "no gains";
                return std::nullopt;
            }
            return read;
        });
    const std::optional<MatchEndReply> reply = co_await pending;
    if (!reply) {
        RefreshAfterMatch();
        co_return;
    }
    if (reply->boxes) BoxesGained::instance = std::make_shared<BoxesGained>(*reply->boxes);
    if (reply->boxRecordDamaged) engine::Log::Error("The box stars of the match end could not be read");
    // The shared record is read again after the wait, so the gains go to the match that is current
    // now. They stay text, as the server sent them.
    if (const std::shared_ptr<race::MatchInfo> current = race::MatchInfo::instance) {
        current->trophies_gained = reply->trophies;
        current->coins_gained = reply->coins;
        current->stars_gained = reply->stars;
    }
    RefreshAfterMatch();
    if (DisciplineSelect* picker = DisciplineSelect::instance()) picker->RandomizeResorts();
    ShowPostmatch();
}

// Reports a tournament race and applies the answer to the match and its tournament. The order
// matters: the tournament record is updated first, then passed on, and only then detached from the
// match.
engine::Routine HomescreenManager::EndTournamentPMduelIE() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ToggleMusic();
    PlayerManager* player = Player();
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    if (!player || !match) co_return;
    const race::MatchStanding standing = race::SortAndStand(match->Opponents);
    RaceResultData result;
    result.userID = player->userID;
    result.result = standing.result;
    result.difference = standing.difference();
    result.myPosition = standing.place;
    result.targetsMissed = standing.missedTargets;
    result.checkRecords = standing.checkRecords(player->CurrentPB) ? 1 : 0;
    result.teamId = player->myTeamInfo.ID;
    const std::shared_ptr<TournamentData> tournament = match->activeTournament;
    const MilestoneData* active = tournament ? tournament->GetActiveMilestone() : nullptr;
    // 0 stands for "no active milestone", both in the request and in the log texts.
    const int milestoneID = active ? active->id : 0;

    auto end = engine::RunTask(ServerApi::EndTournamentRaceEngine(result, milestoneID), this);
    while (!end->IsDone()) co_await engine::NextFrame();
    // Checked from the outside in: the task failed, it left no value, the server call failed, or
    // the call carried no response. Only past all four may the response be dereferenced below.
    if (end->Failed() || !end->value || end->value->Failed() || !end->value->value) {
        const std::string text = "Race was not finished correctly. Try again";
        ErrorMessage::Show(text);
        RemoteLogger::LogEngineError(text);
        // No result is shown; what the server counted all the same is read back.
        RefreshAfterMatch();
        co_return;
    }
    const RaceEndResponse& response = *end->value->value;
    if (response.data.boxes) {
        BoxesGained::instance = std::make_shared<BoxesGained>(*response.data.boxes);
    } else {
        // A record with one empty entry replaces whatever an earlier match left in the shared
        // instance, so old boxes are not taken for this race's.
        auto none = std::make_shared<BoxesGained>();
        none->info.emplace_back();
        BoxesGained::instance = none;
    }
    // Empty gains become "0", so the match record holds a number for each. Only the Success and
    // Failed cases below call it; with other codes the gains on the record stay as they were.
    auto copyGains = [&] {
        match->trophies_gained = response.data.trophies.empty() ? "0" : response.data.trophies;
        match->coins_gained = response.data.coins.empty() ? "0" : response.data.coins;
        match->stars_gained = response.data.stars.empty() ? "0" : response.data.stars;
    };
    const std::string ids = "TournamentID: " + std::to_string(tournament ? tournament->tournamentID : 0) + ". " +
                            "MilestoneID: " + std::to_string(milestoneID);
    // GetActiveMilestone gives read-only access here, so the entry to change is looked up again by
    // its id. The pointer stays null without a tournament or an active milestone, and the cases
    // below test for that.
    MilestoneData* milestone = nullptr;
    if (tournament)
        for (MilestoneData& m : tournament->milestones)
            if (active && m.id == active->id) milestone = &m;
    // Compared as plain ints, so a number from the server that matches none of the listed codes
    // still lands in `default`.
    switch (static_cast<int>(response.message_code)) {
    case static_cast<int>(RaceEndResponse::Codes::UnknownError):
        RemoteLogger::LogEngineError("UnknownError. " + ids);
        break;
    case static_cast<int>(RaceEndResponse::Codes::Success):
        if (milestone) milestone->won = true;
        if (tournament) {
            tournament->hasUnclaimedReward = true;
            // On success the server's totals are copied. On failure just one loss is added
            // locally, so 2 losses become 3.
            tournament->wins = response.data.wins;
            tournament->loses = response.data.loses;
        }
        copyGains();
        break;
    case static_cast<int>(RaceEndResponse::Codes::Failed):
        // Has to run before milestoneCompleted is cleared below; it records that the client
        // counted a success where the server did not.
        if (match->milestoneCompleted)
            RemoteLogger::LogEngineError("Failed tournament response but frontend is tracking success");
        if (tournament) tournament->loses += 1;
        if (milestone) milestone->won = false;
        copyGains();
        break;
    case static_cast<int>(RaceEndResponse::Codes::NotValidResultToken): break;
    default: RemoteLogger::LogEngineError("Invalid result token. " + ids); break;
    }
    // The local `tournament` pointer keeps the record alive even after the match lets go of it on
    // the next line.
    if (TournamentManagerHooks* tournaments = TournamentManagerLink::Get()) tournaments->KeepMatchRecord(tournament);
    match->activeTournament.reset();
    match->milestoneCompleted = false;
    // Clears the tournament state, so StartEndPM sends the next match through EndPMduelIE unless
    // it is marked as a tournament again.
    match->isTournament = false;
    match->minTournamentPosition = 0;
    RefreshAfterMatch();
    ShowPostmatch();
    co_await engine::NextFrame();
}

engine::Routine HomescreenManager::EndChampionshipDuelIE() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ToggleMusic();
    engine::Log::Info("EndChampionshipDuel");
    PlayerManager* player = Player();
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    if (player && match) {
        // Stays 0 if no entry is marked as the user's. Null entries are skipped.
        float result = 0.0f;
        for (const auto& entry : match->Opponents)
            if (entry && entry->isUser) result = entry->result;
        // Round and championship come from the player manager, but the discipline comes from the
        // match itself, not from the one selected on the hub.
        engine::WebForm form;
        form.AddField("userID", player->userID);
        form.AddField("championshipID", player->currentChampionshipID);
        form.AddField("round", player->currentChampionshipRound);
        form.AddField("discipline", static_cast<int>(match->Discipline));
        form.AddField("result", GeneralNumber(result));
        player->AddMultiLoginInfo(form);
        engine::Log::Info("result: " + GeneralNumber(result));
        auto request = player->SendFormPost("championshipPlayEnd.php", form);
        co_await engine::WaitFor(request);
        ShowFailure(*request);
    }
    // Replaces every open scene, the race's too: the finish line's later unload finds it gone.
    engine::Runtime::Get().scenes().LoadSceneAsync("Championships", engine::LoadSceneMode::Single);
}

// --- debug actions ---------------------------------------------------------------------------

void HomescreenManager::TestFunction() {
    // Checked here as well as at the wiring, so a call from elsewhere does nothing outside a
    // developer build.
    if (!DeveloperAccess::Allowed()) return;
    std::map<int, int> test;
    for (int key = 0; key < 3; ++key) {
        test.emplace(key, key);
        engine::Log::Info("added for key " + std::to_string(key));
    }
    // Key 0 was inserted by the loop, so emplace changes nothing, its `.second` is false and the
    // duplicate line is logged.
    if (!test.emplace(0, 0).second) engine::Log::Info("duplicate !!");
    engine::Log::Info("i am actually here");
}

engine::Routine HomescreenManager::TestIE() {
    PlayerManager* player = Player();
    if (!DeveloperAccess::Allowed() || !player) co_return;
    // The pause after each failed attempt: 3 seconds after the first, 5 after the second, 7 after
    // the third. The array needs one entry per attempt, and the first success ends the routine.
    const double waits[] = {3.0, 5.0, 7.0};
    for (int attempt = 0; attempt < 3; ++attempt) {
        engine::Log::Info(std::to_string(attempt + 1) + " Sending Request");
        engine::WebForm form;
        auto request = player->SendFormPost("test.php", form);
        co_await engine::WaitFor(request);
        if (!request->Failed()) {
            engine::Log::Info(request->text);
            co_return;
        }
        co_await engine::WaitSeconds(waits[attempt]);
        player = Player();
        if (!player) co_return;
    }
}

engine::Routine HomescreenManager::testGC() {
    PlayerManager* player = Player();
    if (!DeveloperAccess::Allowed() || !player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    auto request = player->SendFormPost("getPlayerBoxes.php", form);
    co_await engine::WaitFor(request);
    engine::Log::Info(request->text);
}

engine::Routine HomescreenManager::ResetAccountIE() {
    PlayerManager* player = Player();
    if (!DeveloperAccess::Allowed() || !player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    // The device and sign-in id prove whose account goes; a bare id would let anyone reset anyone.
    player->AddMultiLoginInfo(form);
    auto request = player->SendFormPost("resetAccount.php", form);
    co_await engine::WaitFor(request);
    ShowFailure(*request);
    // Comes after the wait, so the app does not shut down while the reset request is still under
    // way.
    engine::Runtime::Get().RequestQuit();
}

// Starts a fixed championship race, championship 1, round 3, discipline 4, without the pre-match
// screen. It therefore does by itself what GetPMInfo otherwise does: set the flags, publish the
// record and prepare the entries.
engine::Routine HomescreenManager::PlayTest() {
    PlayerManager* player = Player();
    if (!DeveloperAccess::Allowed() || !player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("championshipID", 1);
    form.AddField("round", 3);
    form.AddField("discipline", 4);
    player->AddMultiLoginInfo(form);
    auto request = player->SendFormPost("championshipPlayStart.php", form);
    co_await engine::WaitFor(request);
    if (request->text.rfind("Error", 0) == 0) co_return;
    std::shared_ptr<race::MatchInfo> match = race::MatchInfo::FromJson(request->text);
    if (!match) co_return;
    match->isTournament = false;
    match->isChampionship = true;
    // Published before SimOrPlay, because PrepareTrack and the end routines read the match from
    // this shared instance.
    race::MatchInfo::instance = match;
    MatchLoadout::PrepareMatchEntries(*match, currentSport, currentDiscipline);
    co_await SimOrPlay();
}
