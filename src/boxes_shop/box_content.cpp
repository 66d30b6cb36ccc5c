/*
 * Fills the box detail pop-up for one slot and keeps its timer, price and buttons current.
 * ShowContent copies the slot's box and its catalogue preview into members; UpdateDetailInfo, run
 * once a second, works from those copies, and UpdateBoxDetails renews them when new box data
 * arrives. UpdateButtonsAndTime chooses the state and visibility of the buttons from the server's
 * time. Requests to deliver, queue or watch a video share one guard, and their coroutines run on
 * the home screen when there is one, so that closing the pop-up does not end them.
 */
#include "boxes_shop/box_content.h"

#include <cmath>

#include "boxes_shop/all_box_data.h"
#include "boxes_shop/box_button.h"
#include "boxes_shop/box_preview_database.h"
#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/web_form.h"
#include "home_social/homescreen_manager.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"

namespace {

// One diamond for each full ten minutes, plus one. So 0 and 599 seconds cost 1, 600 seconds cost 2
// and an hour costs 7.
int PriceForSeconds(double seconds) { return static_cast<int>(std::floor(seconds / 60.0 / 10.0)) + 1; }

// Null both when no catalogue is loaded and when it has no entry for the box's ID.
const BoxPreview* PreviewOf(const BoxData& box) {
    const auto catalogue = BoxPreviewDatabase::instance;
    return catalogue ? catalogue->GetByID(box.ID) : nullptr;
}

}  // namespace

void BoxContent::Awake() {
    // A second pop-up fails the claim and returns before it adds listeners. Its registered_ is not
    // set here, which keeps its OnDestroy from releasing the instance that belongs to the first.
    if (!ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "BoxContent")) return;
    registered_ = true;
    if (!thisWindow) thisWindow = gameObject().GetComponent<UIWindow>();
    if (engine::Button* background = BackgroundButton.Get()) {
        background->onClick.AddListener(this, [this] { HideBoxContent(); });
    }
    if (engine::Button* queue = QueueButton.Get()) queue->onClick.AddListener(this, [this] { AddToQueue(); });
    if (engine::Button* video = VideoButton.Get()) video->onClick.AddListener(this, [this] { WatchVideo(); });
    if (MiddleButton && MiddleButton->button) {
        MiddleButton->button->onClick.AddListener(this, [this] { ButtonClickMiddle(); });
    }
    if (RightButton && RightButton->button) {
        RightButton->button->onClick.AddListener(this, [this] { ButtonClickRight(); });
    }
    const StageProgress* stages = StageProgress::instance.get();
    // UpdateButtonsAndTime leaves the container alone under the same flag, so once hidden here it
    // is not shown again by the refresh.
    if (QueueContainer && stages != nullptr && stages->hide_premium_features) QueueContainer->SetActive(false);
}

void BoxContent::OnEnable() {
    // Paired with the Clear in OnDisable, so that switching the pop-up off and on does not leave
    // two listeners behind.
    events_.Add(MyUIEvents::OnBoxesLoad, this, [this] { UpdateBoxDetails(); });
    engine::StartCoroutine(*this, RefreshEachSecond());
}

void BoxContent::OnDisable() { events_.Clear(); }

void BoxContent::OnDestroy() {
    if (registered_) ReleaseInstance(this);
}

engine::Routine BoxContent::RefreshEachSecond() {
    while (true) {
        // The wait comes first because ShowContent has already filled the pop-up by calling
        // UpdateDetailInfo itself.
        co_await engine::WaitSeconds(1.0);
        UpdateDetailInfo();
    }
}

std::optional<PressGuard::Hold> BoxContent::BeginRequest() {
    // BoxButton, QueueIE and WatchVideoIE all begin here, so one of them in progress holds off the
    // others. A button that is not set is passed as null. An empty result means the request must
    // not be sent.
    return requestGuard_.TryBegin({MiddleButton && MiddleButton->button ? MiddleButton->button.Get() : nullptr,
                                   RightButton && RightButton->button ? RightButton->button.Get() : nullptr,
                                   QueueButton.Get(), VideoButton.Get()});
}

void BoxContent::SetBothInteractable(bool on) {
    for (const engine::Handle<BoxButton>& b : {MiddleButton, RightButton}) {
        if (BoxButton* button = b.Get(); button != nullptr && button->button) button->button->interactable = on;
    }
}

void BoxContent::SetBothStates(int state, int price) {
    for (const engine::Handle<BoxButton>& b : {MiddleButton, RightButton}) {
        if (BoxButton* button = b.Get()) {
            // The price goes in first, because ChangeButtonState writes DeliverPrice to the label.
            button->DeliverPrice = price;
            button->ChangeButtonState(static_cast<BoxButton::ButtonState>(state));
        }
    }
}

void BoxContent::ShowContent() {
    // The object must be active before UpdateDetailInfo is called below, which returns at once
    // when it is not active in the hierarchy.
    gameObject().SetActive(true);
    SetBothInteractable(true);
    const auto boxes = AllBoxData::instance;
    const BoxData* found = boxes ? boxes->GetBySlot(slotNumber) : nullptr;
    if (found == nullptr) {
        engine::Log::Warning("No box in slot " + std::to_string(slotNumber));
        return;
    }
    // A copy, not the pointer: the list that GetBySlot points into is replaced by the next
    // download, while the pop-up goes on using the box.
    box = *found;
    const BoxPreview* preview = PreviewOf(*box);
    if (preview == nullptr) {
        // A box the catalogue does not know cannot show its contents or timer.
        engine::Log::Warning("The box catalogue has no box " + std::to_string(box->ID));
        // With no preview, UpdateDetailInfo returns before it writes the timer or opens the
        // window, and the contents below are skipped.
        boxPreview.reset();
    } else {
        boxPreview = *preview;
    }
    // Set before UpdateDetailInfo, which leads to UpdateButtonsAndTime, where the countdown is
    // worked out from it.
    unlock_time = box->UnlockMoment();
    UpdateDetailInfo();
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Image* image = BoxImage.Get(); image != nullptr && assets != nullptr) {
        image->sprite = assets->BoxesClosed.At(box->Size);
    }
    const PlayerManager* player = PlayerManager::Instance();
    const bool usable = player != nullptr && box->IsUsable(player->max_box_stars);
    if (!usable) SetBothInteractable(false);
    if (engine::Label* stage = StageText.Get()) stage->SetText("Stage " + std::to_string(box->Stage));
    // The localised form only where the texts have it: a missing key would leave the label empty.
    const LocalizationManager* texts = LocalizationManager::instance.Get();
    LocalizedText* loc = StageLocText.Get();
    // The plain "Stage N" text set above stays when the key has no translation.
    if (loc != nullptr && texts != nullptr && !texts->GetLocalizedValue(loc->key).empty()) {
        loc->ReplaceTextVariable(std::to_string(box->Stage), "", "");
    }
    if (engine::Label* name = StageNameText.Get()) name->SetText(PreloadedAssets::ArenaNames.At(box->Stage));
    if (engine::Image* logo = StageLogo.Get(); logo != nullptr && assets != nullptr) {
        logo->sprite = assets->StageLogos.At(box->Stage);
    }
    if (engine::Label* name = BoxNameText.Get(); name != nullptr && boxes)
        name->SetText(boxes->GetDetailName(slotNumber));
    if (boxPreview) {
        if (engine::Label* coins = CoinsText.Get()) coins->SetText(std::to_string(boxPreview->Coins));
        BoxCardAmounts = {boxPreview->Amateur, boxPreview->Professional, boxPreview->Champion, boxPreview->Legendary};
        // The rows follow the order of BoxCardAmounts: amateur, professional, champion, legendary.
        // An amount of 3 reads "3x", and a rarity with no cards has its row hidden.
        for (std::size_t r = 0; r < 4; ++r) {
            if (engine::Label* count = CardCountTexts[r].Get()) count->SetText(std::to_string(BoxCardAmounts[r]) + "x");
            if (engine::GameObject* row = RarityRows[r].Get()) row->SetActive(BoxCardAmounts[r] > 0);
        }
    }
    if (slotNumber == BoxData::FreeSlot) {
        SetBothInteractable(false);
        if (engine::GameObject* middle = MiddleContainer.Get()) middle->SetActive(true);
        if (engine::GameObject* right = RightContainer.Get()) right->SetActive(false);
    }
    // The video button is offered for the free slot alone.
    if (engine::Button* video = VideoButton.Get()) video->gameObject().SetActive(slotNumber == BoxData::FreeSlot);
}

void BoxContent::UpdateDetailInfo() {
    // The once-a-second refresh can come before a box has been chosen or while the pop-up is
    // hidden; there is nothing to update then.
    if (!gameObject().activeInHierarchy() || !boxPreview || !box) return;
    if (engine::Label* timer = TimerText.Get()) timer->SetText(boxPreview->TimeToOpen);
    // The timer text and this price are starting values for a box whose delivery has not begun:
    // 10800 seconds give 19. UpdateButtonsAndTime, called below, overwrites the timer for a box
    // that is on its way or delivered, and the price for one on its way, so it has to come after
    // them.
    deliverNowPrice = PriceForSeconds(static_cast<double>(boxPreview->TimeToOpenSec));
    for (const engine::Handle<BoxButton>& b : {MiddleButton, RightButton}) {
        if (BoxButton* button = b.Get()) {
            button->DeliverPrice = deliverNowPrice;
            button->SetButtonText();
        }
    }
    UpdateButtonsAndTime();
    UIWindow* window = thisWindow.Get();
    // This runs every second, so the window is opened only when it is not shown; otherwise its
    // animation would start over each time.
    if (window != nullptr && !window->isShown) {
        window->Show();
        if (UIWindow* panel = PanelWindow.Get()) panel->ShowWithAnim();
    }
}

std::string BoxContent::OpeningTimerText(std::int64_t remainingSeconds) {
    // A moment that has already passed counts as 0 and reads "0m 0s". From one hour up the seconds
    // are dropped: 7384 gives "2h 3m ", with a space at the end, and 125 gives "2m 5s".
    const std::int64_t seconds = remainingSeconds > 0 ? remainingSeconds : 0;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = (seconds % 3600) / 60;
    if (hours >= 1) return std::to_string(hours) + "h " + std::to_string(minutes) + "m ";
    return std::to_string(minutes) + "m " + std::to_string(seconds % 60) + "s";
}

void BoxContent::UpdateButtonsAndTime() {
    if (!box) return;
    const std::int64_t now = ServerDateTime::NowUnix();
    const auto boxes = AllBoxData::instance;
    flagQueueActive = false;
    // isBoxOpening looks at all the slots, this one included. That does no harm, because a box
    // being delivered gets its own state and price further down; the result matters for an idle
    // box, which offers DeliverNow while another box is on its way and StartDelivery otherwise.
    const bool another = boxes && boxes->isBoxOpening(now) && slotNumber != BoxData::FreeSlot;
    SetBothStates(
        static_cast<int>(another ? BoxButton::ButtonState::DeliverNow : BoxButton::ButtonState::StartDelivery),
        deliverNowPrice);
    auto show = [](const engine::Handle<engine::GameObject>& o, bool on) {
        if (engine::GameObject* g = o.Get()) g->SetActive(on);
    };
    // A queued box is kept out of this branch, so it shows no countdown and its price is not
    // worked out from the time left.
    if (box->IsOpening(now) && !box->IsQueued(now)) {
        const std::int64_t remaining = unlock_time - now;
        deliverNowPrice = box->SpeedUpPrice(BoxData::NowSeconds());
        if (engine::Label* timer = TimerText.Get()) timer->SetText(OpeningTimerText(remaining));
        // Repeated because the price has just changed; the call above gave the buttons the earlier
        // one.
        SetBothStates(static_cast<int>(BoxButton::ButtonState::DeliverNow), deliverNowPrice);
        show(MiddleContainer, false);
        show(RightContainer, true);
    } else if (box->IsOpened(now)) {
        if (engine::Label* timer = TimerText.Get()) timer->SetText("Delivered");
        if (engine::Image* image = BoxImage.Get()) {
            if (const PreloadedAssets* assets = PreloadedAssets::instance.Get())
                image->sprite = assets->BoxesOpened.At(box->Size);
        }
        SetBothStates(static_cast<int>(BoxButton::ButtonState::Open), deliverNowPrice);
        // The refresh goes on while a request waits for its reply, and must not switch the buttons
        // back on during that time.
        if (!requestInFlight()) SetBothInteractable(true);
        show(MiddleContainer, true);
        show(RightContainer, false);
    } else if (box->IsIdle()) {
        show(MiddleContainer, false);
        show(RightContainer, true);
        // Set in this branch alone, so the queue is offered only for a box that is neither on its
        // way nor delivered.
        flagQueueActive = true;
    }
    const StageProgress* stages = StageProgress::instance.get();
    // Without stage data the premium features count as not hidden.
    if (stages == nullptr || !stages->hide_premium_features) show(QueueContainer, flagQueueActive);
}

void BoxContent::UpdateBoxDetails() {
    // Acts only for slots 1 to 4 and the free slot; with any other slotNumber the event is
    // ignored.
    if (!((slotNumber >= 1 && slotNumber <= 4) || slotNumber == BoxData::FreeSlot)) return;
    const auto boxes = AllBoxData::instance;
    const BoxData* found = boxes ? boxes->GetBySlot(slotNumber) : nullptr;
    if (found == nullptr) return;
    // Only the copies, the unlock moment and perhaps the buttons' interactable flag change here.
    // The texts follow at the next once-a-second refresh.
    box = *found;
    const BoxPreview* preview = PreviewOf(*box);
    if (preview != nullptr) {
        boxPreview = *preview;
    } else {
        boxPreview.reset();
    }
    unlock_time = box->UnlockMoment();
    const PlayerManager* player = PlayerManager::Instance();
    // This can only switch the buttons off; switching them on is left to ShowContent and
    // UpdateButtonsAndTime.
    if (player == nullptr || !box->IsUsable(player->max_box_stars)) SetBothInteractable(false);
}

void BoxContent::ButtonClickMiddle() {
    // The price sent is the one of the moment of the press, not of the last once-a-second refresh.
    UpdateButtonsAndTime();
    if (BoxButton* button = MiddleButton.Get()) button->OnButtonClick(slotNumber);
}

void BoxContent::ButtonClickRight() {
    UpdateButtonsAndTime();
    if (BoxButton* button = RightButton.Get()) button->OnButtonClick(slotNumber);
}

void BoxContent::AddToQueue() {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr || !box) return;
    // Queueing needs the premium pass. Without it the press leads to the season pass shop and
    // sends nothing.
    if (!player->PremiumPassOwner) {
        player->GoToSeasonPassShop();
        return;
    }
    if (!box->IsUsable(player->max_box_stars) || requestInFlight()) return;
    // The home screen owns the request, since the pop-up may go away before the reply; this
    // component stands in when there is no home screen.
    engine::Component* owner = HomescreenManager::instance();
    engine::StartCoroutine(owner != nullptr ? *owner : static_cast<engine::Component&>(*this), QueueIE(box->Slot));
}

engine::Routine BoxContent::QueueIE(int slot) {
    PlayerManager* player = PlayerManager::Instance();
    std::optional<PressGuard::Hold> hold = BeginRequest();
    if (player == nullptr || !hold) co_return;
    // Taken before the wait, so that the code after it can tell whether the pop-up still exists.
    const engine::Handle<BoxContent> self(this);
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("slot", slot);
    player->AddMultiLoginInfo(form);
    PlayerManager::ServerCall call{.script = "queueBox.php", .form = std::move(form)};
    const std::optional<std::string> reply = co_await player->Fetch(std::move(call));
    // Let go before the refresh below, which does not enable the buttons of a delivered box while
    // a request is in flight.
    hold.reset();
    engine::Log::Info("queueBox.php: " + PlayerManager::RedactForLog(reply.value_or("")));
    if (BoxContent* content = self.Get()) content->UpdateButtonsAndTime();
    // The reply is only logged. Whether the box was queued shows once the new box data arrives, so
    // this is asked for after a failure too.
    if (PlayerManager* p = PlayerManager::Instance()) p->UpdateBoxesInfo();
}

void BoxContent::WatchVideo() {
    if (requestInFlight()) return;
    engine::Component* owner = HomescreenManager::instance();
    engine::StartCoroutine(owner != nullptr ? *owner : static_cast<engine::Component&>(*this), WatchVideoIE());
}

engine::Routine BoxContent::WatchVideoIE() {
    PlayerManager* player = PlayerManager::Instance();
    std::optional<PressGuard::Hold> hold = BeginRequest();
    if (player == nullptr || !hold) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    player->AddMultiLoginInfo(form);
    PlayerManager::ServerCall call{.script = "watchVideo.php", .form = std::move(form)};
    // The reply is dropped: what the player received comes with the profile and boxes asked for
    // next, whether or not the call succeeded.
    co_await player->Fetch(std::move(call));
    hold.reset();
    if (PlayerManager* p = PlayerManager::Instance()) {
        p->getProfile();
        p->UpdateBoxesInfo();
    }
}

void BoxContent::HideBoxContent() {
    // With a window the pop-up leaves through its animation; without one the object is switched
    // off at once.
    if (UIWindow* window = thisWindow.Get()) {
        window->HideWithAnim(true);
    } else {
        gameObject().SetActive(false);
    }
}
