/*
 * Drives the season task track in three layers: the home button with its fill bar, the track
 * screen, and the single stages. The screen copies the held season into CurrentChallange and the
 * stages read that copy when they redraw, so the copy has to be set before they are updated.
 * Collecting or skipping posts a request from a coroutine, judges the reply and then asks the
 * player manager for the track again. OnChallangeLoad redraws the button and the screen while they
 * are enabled. Stage numbers count from 1, list entries from 0.
 */
#include "boxes_shop/challange_box_screen_script.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_preview_database.h"
#include "boxes_shop/box_reveal.h"
#include "boxes_shop/challange_box.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "boxes_shop/purchase_reply.h"
#include "boxes_shop/reward_code.h"
#include "boxes_shop/reward_response.h"
#include "competitions/season_bowl_script.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/web_request.h"
#include "home_social/home_screen_links.h"
#include "home_social/homescreen_manager.h"
#include "presentation/digit_pattern.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }

constexpr const char* kRefusedText = "The server refused the request";
PreloadedAssets* Assets() { return PreloadedAssets::instance.Get(); }

// The small setters here take handles and do nothing when the target is missing, so a widget that
// is not wired or is already gone is skipped instead of dereferenced.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}
// A catalogue's name: the server's text, never markup.
void SetPlainText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetPlainText(text);
}

void SetKey(const engine::Handle<LocalizedText>& text, const std::string& key) {
    if (LocalizedText* t = text.Get()) t->UpdateTextKey(key);
}

void SetSprite(const engine::Handle<engine::Image>& image, engine::SpriteRef sprite) {
    if (engine::Image* i = image.Get()) i->sprite = std::move(sprite);
}

void SetUsable(const engine::Handle<engine::Button>& button, bool usable) {
    if (engine::Button* b = button.Get()) b->interactable = usable;
}

// A missing button counts as not usable, so its highlight stays off as well.
bool Usable(const engine::Handle<engine::Button>& button) { return button && button->interactable; }

// The season's times; a text that cannot be read counts as the distant past.
std::int64_t Moment(const std::string& text) { return ServerDateTime::Parse(text).value_or(0); }

// Gives 0 for an index outside the list, which the callers take as not collected. The text version
// below gives an empty reward code in the same case.
int At(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : 0;
}

std::string At(const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : std::string();
}

// A goal of 0, as when no season is loaded, gives 0 instead of a division by zero. Nothing is
// clamped: progress past the goal gives more than 1.
float Quotient(float current, float max) { return max != 0.0f ? current / max : 0.0f; }

// The routines of the track outlive a closed track: they belong to the home screen.
engine::Component& RoutineOwner(engine::Component& fallback) {
    if (HomescreenManager* home = HomescreenManager::instance()) return *home;
    return fallback;
}

}  // namespace

// --- home button ---------------------------------------------------------------------------

void ChallangeBoxButtonScript::OnEnable() {
    enabled_.Add(MyUIEvents::OnChallangeLoad, this, [this] { UpdateFillBar(); });
}

void ChallangeBoxButtonScript::OnDisable() { enabled_.Clear(); }

// Fills the bar from data that may have arrived before the button subscribed; otherwise it would
// wait for the next load event.
void ChallangeBoxButtonScript::Start() { UpdateFillBar(); }

// Reads the current season whichever season the track screen shows. Without a record both values
// are 0, so the bar is empty and the normal look is on. Progress 3 of 4 gives 0.75 and the normal
// look, 4 of 4 gives 1 and the ready look.
void ChallangeBoxButtonScript::UpdateFillBar() {
    const ::Challange* season = ChallangeBox::instance ? ChallangeBox::instance->Season(0) : nullptr;
    MaxValue = season ? static_cast<float>(season->GoalAmount) : 0.0f;
    CurrentValue = season ? static_cast<float>(season->MyProgress) : 0.0f;
    FillPercentage = Quotient(CurrentValue, MaxValue);
    if (engine::Image* fill = FillImage.Get()) fill->SetFillAmount(FillPercentage);
    const bool ready = FillPercentage >= 1.0f;
    SetActive(ReadyButton, ready);
    SetActive(ReadyText, ready);
    SetActive(NormalButton, !ready);
    SetActive(NormalText, !ready);
}

void ChallangeBoxButtonScript::ShowChallangeBox() {
    HomescreenManager* home = HomescreenManager::instance();
    if (!home) return;
    // The canvas goes on first: the screen claims its instance in Awake, so a screen that has not
    // woken yet could not be found by the lookup at the end.
    if (home->ChallengeBoxCanvas) home->ChallengeBoxCanvas->SetActive(true);
    if (home->UpdatingCanvas) home->UpdatingCanvas->SetActive(false);
    if (home->BaseCanvas) home->BaseCanvas->SetActive(false);
    if (ChallangeBoxScreenScript* screen = ChallangeBoxScreenScript::Instance()) screen->ShowChallangeBoxScreen(true);
}

// Undoes ShowChallangeBox on the same three canvases, so a canvas added to one method belongs in
// the other too.
void ChallangeBoxButtonScript::HideChallengeBox() {
    HomescreenManager* home = HomescreenManager::instance();
    if (!home) return;
    if (home->ChallengeBoxCanvas) home->ChallengeBoxCanvas->SetActive(false);
    if (home->UpdatingCanvas) home->UpdatingCanvas->SetActive(true);
    if (home->BaseCanvas) home->BaseCanvas->SetActive(true);
}

// --- track screen ----------------------------------------------------------------------------

void ChallangeBoxScreenScript::Awake() {
    // Only the component that wins the instance gets past this line and sets claimed_. A duplicate
    // therefore never subscribes in OnEnable and does not release the winner's instance in
    // OnDestroy.
    if (!ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "ChallangeBoxScreenScript")) return;
    claimed_ = true;
    Season = 0;
}

void ChallangeBoxScreenScript::OnDestroy() {
    if (claimed_) ReleaseInstance(this);
}

void ChallangeBoxScreenScript::OnEnable() {
    if (claimed_) enabled_.Add(MyUIEvents::OnChallangeLoad, this, [this] { Refresh(); });
}

void ChallangeBoxScreenScript::OnDisable() { enabled_.Clear(); }

::Challange* ChallangeBoxScreenScript::HeldSeason() {
    // The result points into the shared record, not to a copy, so a change made through it is
    // still there at the next redraw. Use it at once rather than storing it, as the record can be
    // reloaded.
    ChallangeBox* box = ChallangeBox::instance.get();
    if (!box || Season < 0 || Season >= static_cast<int>(box->Challange.size())) return nullptr;
    return &box->Challange[static_cast<size_t>(Season)];
}

// Redraws the whole track for the selected season: the copy of the record first, then title and
// fill bar, then the stages, and the task texts last. With snap set it also scrolls to the stage
// of the current task.
void ChallangeBoxScreenScript::ShowChallangeBoxScreen(bool snap) {
    const ::Challange* held = HeldSeason();
    // Without a held record an empty one is shown: task number 0, no rewards and an empty bar.
    CurrentChallange = held ? *held : ::Challange{};
    // The title's text carries the season in its <x>; without the text the season alone shows.
    LocalizationManager* texts = LocalizationManager::instance.Get();
    LocalizedText* title = SeasonTitleLocText.Get();
    if (title && texts && !texts->GetLocalizedValue(title->key).empty())
        title->ReplaceTextVariable(CurrentChallange.Season, "", "");
    else SetText(SeasonTitleText, CurrentChallange.Season);
    MaxValue = static_cast<float>(CurrentChallange.GoalAmount);
    CurrentValue = static_cast<float>(CurrentChallange.MyProgress);
    FillPercentage = Quotient(CurrentValue, MaxValue);
    if (engine::Image* fill = FillImage.Get()) fill->SetFillAmount(FillPercentage);

    // The list is rebuilt on each call and includes inactive stages. The order in which the search
    // finds them decides their numbers, so rearranging the objects under Content renumbers the
    // track.
    stages.clear();
    if (engine::RectTransform* content = Content.Get()) {
        std::vector<ChallangeBoxScript*> found;
        content->gameObject().GetComponentsInChildren(found, true);
        for (ChallangeBoxScript* stage : found) stages.emplace_back(stage);
    }
    // Entry 0 is drawn as stage 1. Only season 0 counts as current, which keeps the skip control
    // off the previous season's stages.
    for (size_t i = 0; i < stages.size(); ++i)
        if (ChallangeBoxScript* stage = stages[i].Get())
            stage->UpdateChallangeBoxInfo(static_cast<int>(i) + 1, Season == 0);
    if (SeasonBowlScript* bowl = SeasonBowl.Get()) bowl->UpdateButton();
    if (snap && !stages.empty()) {
        // Task numbers above 34 are taken as kStages, then the result is held between 1 and the
        // number of stages found. Task 0 snaps to stage 1; with 20 stages found, task 25 snaps to
        // stage 20. The check for an empty list keeps the upper bound at 1 or more, as clamp
        // requires.
        const int number =
            std::clamp(CurrentChallange.ChallangeNumber > 34 ? kStages : CurrentChallange.ChallangeNumber, 1,
                       static_cast<int>(stages.size()));
        if (ChallangeBoxScript* stage = stages[static_cast<size_t>(number - 1)].Get())
            SnapTo(engine::RectTransform::Of(stage->gameObject()));
    }
    // Has to follow the stages: the current stage may just have switched the shared timer on and
    // moved it, and this call hides it again for an open task or fills in the remaining time.
    UpdateTexts();
}

// Redraws without scrolling, so a load event or a finished skip does not move the player's place
// in the track.
void ChallangeBoxScreenScript::Refresh() {
    const ::Challange* held = HeldSeason();
    CurrentChallange = held ? *held : ::Challange{};
    ShowChallangeBoxScreen(false);
}

void ChallangeBoxScreenScript::SnapTo(engine::RectTransform& target) {
    if (engine::ScrollList* scroll = ScrollView.Get()) {
        // Laid out before scrolling, so that the target stage has its proper position when the
        // list moves to it.
        scroll->Layout();
        scroll->ScrollTo(target.gameObject());
    }
}

// Compares Unix seconds. A time that cannot be read is 0 here, so an unreadable season end shows
// as ended and an unreadable unlock time leaves the task open.
void ChallangeBoxScreenScript::UpdateTexts() {
    const std::int64_t unlock = Moment(CurrentChallange.UnlockAt);
    const std::int64_t end = Moment(CurrentChallange.SeasonEndtime);
    const std::int64_t now = ServerDateTime::NowUnix();
    // The formatter takes milliseconds: 90 seconds left are passed on as 90000.
    if (end - now > 0) {
        SetKey(SeasonEndLocText, "");
        SetText(SeasonEndText,
                PreloadedAssets::FormatRemainingTime(std::chrono::milliseconds((end - now) * 1000), false));
    } else {
        SetText(SeasonEndText, "ENDED");
        SetKey(SeasonEndLocText, "ended");
    }
    const PlayerManager* player = Player();
    const bool owner = player && player->SeasonPassOwner;
    // A season pass owner gets the task at once, whatever its unlock time. The taskReady flag set
    // in these branches is what SkipCurrentChallange tests, so a task that is still waiting cannot
    // be skipped.
    if (unlock <= now || owner) {
        SetActive(TimeGO, false);
        taskReady = true;
        SetText(FillText, DigitPattern::Format(static_cast<int64_t>(CurrentValue), 2) + "/" +
                              DigitPattern::Format(static_cast<int64_t>(MaxValue), 2));
        SetText(TaskText, CurrentChallange.Description);
        SetKey(TaskLocText, "challange_" + std::to_string(CurrentChallange.ChallangeID));
    } else {
        taskReady = false;
        SetText(FillText, "-/-");
        SetText(TaskText, "Challange not yet available");
        SetKey(TaskLocText, "challange_0");
        SetText(TimeText,
                PreloadedAssets::FormatRemainingTime(std::chrono::milliseconds((unlock - now) * 1000), false));
    }
    SetText(TaskNumberText, std::to_string(CurrentChallange.ChallangeNumber));
    // Comes after the branches above, so the closing words replace whatever task text they chose.
    if (Season == 1) {
        SetText(TaskText, "This season has ended");
        SetKey(TaskLocText, "season_end");
    }
}

// First step of a skip: it tests the price and opens the confirm window, but spends nothing. The
// diamonds are taken in the stage's SkipCurrentChallange once the player confirms. When the price
// cannot be met, the prompt for missing diamonds opens instead.
void ChallangeBoxScreenScript::SkipChallange(int challangeNumber) {
    PlayerManager* player = Player();
    if (!player) return;
    if (player->CanIBuyThis(static_cast<float>(kSkipPrice), "d")) {
        SetActive(SkipConfirmWindow, true);
        if (engine::Button* confirm = SkipConfirmButton.Get()) {
            // One confirm button serves all stages, so the listeners of an earlier request have to
            // go; otherwise a single press would also skip for the stage asked about before.
            confirm->onClick.RemoveAllListeners();
            const engine::Handle<ChallangeBoxScreenScript> self(this);
            confirm->onClick.AddListener(this, [self, challangeNumber] {
                ChallangeBoxScreenScript* screen = self.Get();
                // Tested at the press and not when the window opens, because each redraw rebuilds
                // the stage list. Stage number 1 is entry 0.
                if (!screen || challangeNumber < 1 || challangeNumber > static_cast<int>(screen->stages.size())) return;
                if (ChallangeBoxScript* stage = screen->stages[static_cast<size_t>(challangeNumber - 1)].Get())
                    stage->SkipCurrentChallange();
            });
            confirm->onClick.AddListener(this, [self] {
                if (ChallangeBoxScreenScript* screen = self.Get()) SetActive(screen->SkipConfirmWindow, false);
            });
        }
        return;
    }
    HomescreenManager* home = HomescreenManager::instance();
    if (home && home->NotEnoughGO) home->NotEnoughGO->SetActive(true);
    if (NotEnoughPopUpScript* prompt = NotEnoughPopUpScript::instance())
        prompt->ShowPopUp(NotEnoughPopUpScript::MissingCurrency::Diamonds);
}

// Flips between season 0 and season 1. The PrevSeason window is up while season 0 is viewed, the
// NextSeason window while season 1 is. Only the return to season 0 scrolls to the current task.
void ChallangeBoxScreenScript::TogglePrevSeason() {
    if (Season == 0) {
        Season = 1;
        if (UIWindow* w = PrevSeason.Get()) w->Hide(false);
        if (UIWindow* w = NextSeason.Get()) w->Show();
    } else {
        Season = 0;
        if (UIWindow* w = PrevSeason.Get()) w->Show();
        if (UIWindow* w = NextSeason.Get()) w->Hide(false);
    }
    ShowChallangeBoxScreen(Season == 0);
}

// --- one stage -------------------------------------------------------------------------------

void ChallangeBoxScript::Awake() {
    // The collect listeners are added once, here. The skip listener is set at each redraw instead,
    // because it carries the stage number.
    if (engine::Button* b = NormalCollectButton.Get()) b->onClick.AddListener(this, [this] { CollectNormalReward(); });
    if (engine::Button* b = PremiumCollectButton.Get())
        b->onClick.AddListener(this, [this] { CollectPremiumReward(); });
}

// Draws stage nr against N, the number of the current task. Stages below N are complete, stage N
// depends on progress and unlock time, and stages above N are still ahead. With N = 5 in the
// current season, stage 4 offers its rewards, stage 5 is judged by its progress, and stage 6 shows
// the gold hexagon and carries the skip control.
void ChallangeBoxScript::UpdateChallangeBoxInfo(int nr, bool isCurrentSeason) {
    ChallangeBoxScreenScript* screen = ChallangeBoxScreenScript::Instance();
    if (!screen) return;
    const ::Challange& season = screen->CurrentChallange;
    const int N = season.ChallangeNumber;
    const int i = nr - 1;
    PreloadedAssets* assets = Assets();
    const PlayerManager* player = Player();
    const bool owner = player && player->SeasonPassOwner;

    // Kept for CollectIE, which sends it as the stage to collect.
    thisNR = nr;
    SetText(StageText, std::to_string(nr));
    // Both buttons start disabled at each redraw and the cases below enable only what can be
    // taken, so no state is left over from an earlier season or record.
    SetUsable(NormalCollectButton, false);
    SetUsable(PremiumCollectButton, false);
    if (engine::Button* skip = SkipButton.Get()) {
        // Without the removal each redraw would add one more listener, and one press would ask for
        // the skip several times.
        skip->onClick.RemoveAllListeners();
        skip->onClick.AddListener(this, [nr] {
            if (ChallangeBoxScreenScript* s = ChallangeBoxScreenScript::Instance()) s->SkipChallange(nr);
        });
    }
    if (assets) {
        SetSprite(NormalBackground, nr > N ? assets->ChallangeBoxTopNormal : assets->ChallangeBoxTopGreen);
        SetSprite(PremiumBackground, nr > N ? assets->ChallangeBoxBottomNormal : assets->ChallangeBoxBottomGreen);
    }
    // The premium reward is set second on purpose: both calls can switch the same reward groups,
    // and the later one decides which group stays visible.
    SetRewardIcon(false, At(season.NormalRewards, i));
    SetRewardIcon(true, At(season.PremiumRewards, i));
    // Compared as nr - 1: the server's task number may be the int's largest.
    SetActive(SkipGroup, nr - 1 == N);

    // Stage 5 reads entry 4. An entry the server did not send counts as not collected.
    const bool normalCollected = At(season.NormalCollected, i) == 1;
    const bool premiumCollected = At(season.PremiumCollected, i) == 1;
    auto showHexagon = [&](bool complete) {
        SetActive(HexagonWindow, true);
        if (assets) SetSprite(HexagonImage, complete ? assets->HexagonComplete : assets->HexagonGold);
        if (StageText) StageText->gameObject().SetActive(!complete);
    };
    if (nr == N) {
        // While progress is short of the goal, both collect buttons of the current stage stay
        // disabled.
        if (season.MyProgress >= season.GoalAmount) {
            showHexagon(true);
            SetUsable(PremiumCollectButton, !premiumCollected && owner);
            if (At(season.NormalRewards, i) == "0") {
                // Nothing to collect: the held record takes it as collected.
                if (!normalCollected) {
                    // Marked in two places: the held record is what the next redraw copies from,
                    // and the screen's copy has to agree with it until then. Each list gets its
                    // own bounds check, since either may be shorter than the track.
                    if (::Challange* held = screen->HeldSeason();
                        held && i >= 0 && i < static_cast<int>(held->NormalCollected.size()))
                        held->NormalCollected[static_cast<size_t>(i)] = 1;
                    if (i >= 0 && i < static_cast<int>(screen->CurrentChallange.NormalCollected.size()))
                        screen->CurrentChallange.NormalCollected[static_cast<size_t>(i)] = 1;
                }
            } else {
                SetUsable(NormalCollectButton, !normalCollected);
            }
        }
        // Comes after the progress check because it overrides the hexagon: a task still waiting
        // for its time shows the screen's one shared timer there, moved to this stage's position.
        // Season pass owners do not wait.
        if (Moment(season.UnlockAt) > ServerDateTime::NowUnix() && !owner) {
            SetActive(HexagonWindow, false);
            SetActive(screen->TimeGO, true);
            if (engine::GameObject* timer = screen->TimeGO.Get())
                timer->transform().SetPosition(transform().position());
            SetActive(SkipGroup, false);
        }
    } else if (nr > N) {
        showHexagon(false);
    } else {
        showHexagon(true);
        // Premium rewards of past stages also need the season pass, normal ones do not.
        SetUsable(PremiumCollectButton, !premiumCollected && owner);
        SetUsable(NormalCollectButton, !normalCollected);
    }
    if (!isCurrentSeason) SetActive(SkipGroup, false);
    // The highlights copy the final state of the buttons, so these lines have to stay behind every
    // change to them.
    SetActive(NormalHighlight, Usable(NormalCollectButton));
    SetActive(PremiumHighlight, Usable(PremiumCollectButton));
}

// Fills icon, name and amount according to the kind of reward the code describes, then shows the
// matching group. Each kind writes its own set of widgets, so a new kind needs its texts, its
// picture and a choice of group.
void ChallangeBoxScript::SetRewardIcon(bool isPremium, const std::string& Reward) {
    PreloadedAssets* assets = Assets();
    const PlayerManager* player = Player();
    // Without a player, stage 1 is assumed. The cap lets a player beyond HighestStage see the
    // boxes of the highest stage the catalogue is asked for.
    const int stage = std::min(player ? player->max_stage : 1, BoxPreviewDatabase::HighestStage);
    auto groups = [this](bool box, bool coinDiamond, bool card) {
        SetActive(BoxReward, box);
        SetActive(CoinDiamondReward, coinDiamond);
        SetActive(CardReward, card);
    };
    const RewardCode reward = ReadRewardCode(Reward, RewardDialect::SeasonTaskTrack);
    switch (reward.kind) {
    case RewardKind::BoxBySize:
    case RewardKind::CatalogueBox: {
        const BoxPreviewDatabase* boxes = BoxPreviewDatabase::instance.get();
        // A box named by size is looked up for the player's stage, a catalogue box by its own ID
        // whatever the stage.
        const BoxPreview* box = !boxes                                 ? nullptr
                                : reward.kind == RewardKind::BoxBySize ? boxes->GetByStageSize(stage, reward.number)
                                                                       : boxes->GetByID(reward.number);
        engine::SpriteRef sprite = box && assets ? assets->BoxesClosed[box->Size] : nullptr;
        // A box the catalogue does not list still shows a closed box: of the reward's size when it
        // names one, else the smallest.
        if (!sprite && assets) {
            // A size without a closed picture ends at entry 0. A catalogue box has only an ID to
            // go by, so it takes entry 0 directly.
            const int size = reward.kind == RewardKind::BoxBySize ? reward.number : 0;
            sprite = assets->BoxesClosed[assets->BoxesClosed.Contains(size) ? size : 0];
        }
        const std::string name = box ? box->Name : std::string();
        if (isPremium) {
            SetSprite(PremiumBoxIcon, sprite);
            SetPlainText(PremiumNameText, name);
            SetKey(PremiumNameLocText, "");
        } else {
            SetSprite(NormalIcon, sprite);
            SetPlainText(NormalNameText, name);
        }
        groups(true, false, false);
        break;
    }
    case RewardKind::Coins:
    case RewardKind::Diamonds: {
        const bool coins = reward.kind == RewardKind::Coins;
        if (assets) SetSprite(PremiumCoinDiamondIcon, coins ? assets->ShopCoins[0] : assets->DiamondsGained);
        // A code without an amount shows 0.
        SetText(PremiumAmountText, std::to_string(reward.amount.value_or(0)));
        SetText(PremiumNameText, coins ? "Coins" : "Diamonds");
        SetKey(PremiumNameLocText, coins ? "coins" : "diamonds");
        groups(false, true, false);
        break;
    }
    case RewardKind::Card:
        // The picture's name is the letter e followed by the card's number: card 12 asks for e12.
        if (assets) SetSprite(PremiumCardIcon, assets->GetRewardSprite("e" + std::to_string(reward.number)));
        SetText(PremiumCardCountText, std::to_string(reward.amount.value_or(0)));
        SetText(PremiumNameText, "Equipment Cards");
        SetKey(PremiumNameLocText, "");
        groups(false, false, true);
        break;
    default:
        // A code the track does not read (a card code without its count among them) shows nothing.
        if (isPremium) {
            groups(false, false, false);
            SetText(PremiumNameText, "");
            SetKey(PremiumNameLocText, "");
        } else {
            if (assets) SetSprite(NormalIcon, assets->BoxesClosed[0]);
            SetText(NormalNameText, "");
        }
        break;
    }
}

// The button is disabled before the request starts, so a second tap cannot send it twice. A later
// redraw sets it again from the record.
void ChallangeBoxScript::CollectNormalReward() {
    SetUsable(NormalCollectButton, false);
    SetActive(NormalHighlight, false);
    engine::StartCoroutine(RoutineOwner(*this), CollectIE(false));
}

void ChallangeBoxScript::CollectPremiumReward() {
    SetUsable(PremiumCollectButton, false);
    SetActive(PremiumHighlight, false);
    engine::StartCoroutine(RoutineOwner(*this), CollectIE(true));
}

// Posts one collect request and waits for the answer. No reply, a refusal or an empty reply leads
// to reading the profile back; a reply that opens with a brace is read as boxes and revealed;
// other text does neither. All three paths end by loading the track again.
engine::Routine ChallangeBoxScript::CollectIE(bool premium) {
    PlayerManager* player = Player();
    ChallangeBoxScreenScript* screen = ChallangeBoxScreenScript::Instance();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("user_stage", player->max_stage);
    form.AddField("premium", premium ? 1 : 0);
    form.AddField("challange_stage", thisNR);
    // The season goes along because stages of the previous season can still be collected. Without
    // a screen the current season, 0, is sent.
    form.AddField("season", screen ? screen->Season : 0);
    player->AddMultiLoginInfo(form);
    // The one request rule: a failed request, an error page or a reply that is not this script's
    // answer has shown the panel and reveals nothing.
    auto pending = player->FetchRead<std::string>(
        {.script = "collectChallangeBox.php", .form = std::move(form)},
        [](const std::string& text, std::string& error) {
            return PurchaseReply::Check(text, PurchaseReply::Expect::Reward, error);
        });
    const std::optional<std::string> reply = co_await pending;
    // Looked up again after the wait: the player manager may be gone by the time the reply
    // arrives, so the pointer from before must not be reused.
    player = Player();
    if (!player) co_return;
    // A refusal arrives as a reply like any other, so it has to be told apart here before its text
    // is read as a reward.
    const bool refused = reply && PurchaseReply::IsRefusal(*reply);
    if (refused) {
        engine::Log::Error("collectChallangeBox.php: " + *reply);
        ErrorMessage::Show(kRefusedText);
    }
    // The test for an empty reply has to come first, as the next branch looks at the first
    // character.
    if (!reply || refused || reply->empty()) {
        // What the server may have granted all the same is read back.
        player->UpdateEquipmentInfo();
        player->getProfile();
    } else if ((*reply)[0] == '{') {
        const RewardResponse response = RewardResponse::Read(*reply);
        HomescreenManager* home = HomescreenManager::instance();
        if (home && home->BoxOpeningGO) home->BoxOpeningGO->SetActive(true);
        BoxReveal::StartReveal(response.boxes, false);
    }
    player->GetChallangeBox();
}

// Second step of a skip, run by the confirm button. It leaves without sending anything when the
// task is still waiting for its unlock time.
void ChallangeBoxScript::SkipCurrentChallange() {
    ChallangeBoxScreenScript* screen = ChallangeBoxScreenScript::Instance();
    PlayerManager* player = Player();
    if (!screen || !player || !screen->taskReady) return;
    // Checked again at the confirmation: the balance may have changed since the window opened.
    if (player->diamonds < ChallangeBoxScreenScript::kSkipPrice) return;
    // SkipIE gives back the same kSkipPrice that is taken below when the skip fails, so the two
    // amounts have to stay equal.
    engine::StartCoroutine(RoutineOwner(*this), SkipIE());
    // Lowered at once; the next profile download overwrites it.
    player->diamonds -= ChallangeBoxScreenScript::kSkipPrice;
}

// Sends the skip and settles the price. No stage number is put into the form here, so the choice
// of the task to skip lies with the server.
engine::Routine ChallangeBoxScript::SkipIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    player->AddMultiLoginInfo(form);
    auto pending = player->FetchRead<std::string>(
        {.script = "skipChallange.php", .form = std::move(form)}, [](const std::string& text, std::string& error) {
            return PurchaseReply::Check(text, PurchaseReply::Expect::Words, error);
        });
    const std::optional<std::string> reply = co_await pending;
    player = Player();
    if (!player) co_return;
    const bool refused = reply && PurchaseReply::IsRefusal(*reply);
    if (refused) {
        engine::Log::Error("skipChallange.php: " + *reply);
        ErrorMessage::Show(kRefusedText);
    }
    if (!reply || refused) {
        // The skip did not go through on the client's word: the diamonds taken at the press come
        // back, and the profile tells what the server holds.
        player->diamonds += ChallangeBoxScreenScript::kSkipPrice;
        player->getProfile();
    }
    // Redraws at once from the record already held; the request that follows asks the server for
    // the new one.
    if (ChallangeBoxScreenScript* screen = ChallangeBoxScreenScript::Instance()) screen->Refresh();
    player->GetChallangeBox();
}
