/*
 * Shows the state of one tournament and carries out what the player can do with it: join, reset
 * the losses, race and claim a reward. SetStatus shows either a countdown or a row of buttons; a
 * button starts a coroutine that asks the server, or makes up a reply when the manager answers
 * locally. A successful join, reset or claim changes the shared TournamentData in place and
 * initialises the screen again, while a race start fills the shared match record. One busy flag
 * covers the four requests, so a press during a wait is dropped.
 */
#include "competitions/status_handler.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_reveal.h"
#include "competitions/milestones_handler.h"
#include "competitions/timer.h"
#include "competitions/tournament_texts.h"
#include "competitions/tournaments_manager.h"
#include "competitions/tournaments_screen.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "home_social/home_screen_links.h"
#include "home_social/homescreen_manager.h"
#include "presentation/localization_manager.h"
#include "presentation/text_button.h"
#include "presentation/ui_window.h"
#include "profile/extension_methods.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/remote_logger.h"
#include "profile/server_api.h"

namespace {

using tournament_texts::Localized;

// Works byte by byte, so it does not treat a letter that UTF-8 stores in several bytes as one
// letter. The parameter is unsigned because toupper is undefined for negative values other than
// EOF.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void ReinitialiseScreen() {
    if (TournamentsScreen* screen = TournamentsScreen::instance()) screen->Initialize();
}

void RefreshTopBars() {
    if (HomescreenManager* home = HomescreenManager::instance()) home->UpdateTopBars();
}

bool LocalAnswers() {
    const TournamentsManager* manager = TournamentsManager::instance();
    return manager && manager->LocalAnswers();
}

// The shop replaces the tournaments scene; the home scene beneath it goes too.
void GoToShop(void (PlayerManager::*section)()) {
    engine::Runtime::Get().scenes().UnloadSceneAsync("Homescreen");
    if (PlayerManager* player = PlayerManager::Instance()) (player->*section)();
}

// The reply record of a finished request, or none (with the failure in the log).
template <class T>
const T* ReplyOf(const engine::TaskResult<RequestOutcome<T>>& request, const char* what) {
    // A request can fail in three ways, checked in turn: the task itself broke, the outcome
    // carries an error, or it holds no record. The pointer returned leads into the request's own
    // result, so callers copy the record before the request goes out of scope.
    if (request.Failed()) {
        engine::Log::Exception(std::string(what) + ": " + request.ErrorText());
        return nullptr;
    }
    if (!request.value || request.value->Failed() || !request.value->HasValue()) {
        const std::string error =
            request.value && request.value->Failed() ? request.value->error : ServerApi::kNoReplyError;
        engine::Log::Exception(std::string(what) + ": " + error);
        return nullptr;
    }
    return &*request.value->value;
}

// Wants exactly four whole numbers split by semicolons and gives nothing for other texts.
// "1;2;3;4" has length 7: its parts start at 0, 2, 4 and 6, and the last end, 7, moves the start
// to 8, which ends the loop.
std::optional<std::vector<int>> ParseCardText(const std::string& text) {
    std::vector<int> values;
    std::size_t start = 0;
    // The start may equal the length, so a text that is empty or ends in a semicolon still yields
    // an empty last part, which stoi rejects.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string part = text.substr(start, end - start);
        std::size_t used = 0;
        try {
            values.push_back(std::stoi(part, &used));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // stoi stops at the first character it cannot use, so "12x" would pass as 12 without this
        // comparison.
        if (used != part.size()) return std::nullopt;
        start = end + 1;
    }
    if (values.size() != 4) return std::nullopt;
    return values;
}

// The reveal record the debug claim of a box shows.
BoxOpeningData DebugChestReveal() {
    nlohmann::json record = {
        {"Boxes",
         {{{"box_size", 2},
           {"box_stage", 0},
           {"coins", 200},
           {"diamonds", 10},
           {"cards",
            {{{"card_id", 1}, {"cards_gained", 5}, {"cards_added", 5}, {"coins_gained", 3}, {"new_card", false}}}}}}}};
    // A read without a value gives a default record, so the local claim has a reveal to store in
    // either case.
    engine::JsonResult<BoxOpeningData> read = engine::JsonFields::Read<BoxOpeningData>(record.dump());
    return read.value ? *read.value : BoxOpeningData{};
}

}  // namespace

// --- TournamentDisplayWindow -----------------------------------------------------------------

void TournamentDisplayWindow::SetWindow(std::shared_ptr<TournamentData> tournament) {
    data = std::move(tournament);
    // A null tournament is stored, but the widgets stay as they were.
    if (!data) return;
    const std::int64_t now = ExtensionMethods::NowUnix();
    const bool completed = data->isCompleted();
    if (engine::GameObject* info = rewardsCollectedInfoText.Get()) info->SetActive(completed);
    if (Timer* timer = remainingTime.Get()) timer->StartCountdown(data->dateEnd, ReinitialiseScreen, "", "");
    const bool running = data->StateAt(now) == TournamentState::Running;
    if (engine::GameObject* holder = timerHolder.Get()) holder->SetActive(running);
    // The counter needs both a start and a join: a player who joined early still sees the rewards
    // until the start, and one who has not joined sees them after it as well.
    if (data->HasStarted(now) && data->isJoined) SetWinsCounter();
    else SetRewardDetail();
}

// A completed tournament puts its word where the number of wins goes and blanks the heading, whose
// object stays on. SetRewardDetail switches the same four objects the other way, so either method
// can follow the other.
void TournamentDisplayWindow::SetWinsCounter() {
    const bool completed = data && data->isCompleted();
    if (engine::GameObject* o = winsCounter.Get()) o->SetActive(true);
    if (engine::GameObject* o = rewardDetail.Get()) o->SetActive(false);
    if (engine::Label* header = headerText.Get()) {
        header->gameObject().SetActive(true);
        header->SetText(completed ? std::string() : Localized("wins"));
    }
    if (engine::Label* wins = winsText.Get()) {
        wins->gameObject().SetActive(true);
        wins->SetText(completed ? Localized("completed") : std::to_string(data ? data->wins : 0));
    }
}

void TournamentDisplayWindow::SetRewardDetail() {
    if (engine::GameObject* o = rewardDetail.Get()) o->SetActive(true);
    if (engine::GameObject* o = winsCounter.Get()) o->SetActive(false);
    if (engine::Label* header = headerText.Get()) header->gameObject().SetActive(false);
    if (engine::Label* wins = winsText.Get()) wins->gameObject().SetActive(false);
}

// --- TournamentInfoWindow, Loss, LossesHandler -------------------------------------------------

void TournamentInfoWindow::Show(const std::string& headerText, int lossCount) {
    // The tournament's name, as the server wrote it.
    if (engine::Label* label = header.Get()) label->SetPlainText(headerText);
    // The number goes into the translated text as its first variable; the other two are passed
    // empty.
    if (engine::Label* label = lossInfo.Get())
        label->SetText(
            LocalizationManager::ReplaceTextVariable(Localized("tournamentInfo1"), std::to_string(lossCount), "", ""));
    gameObject().SetActive(true);
    // A window that starts hidden stays clear and lets touches through until it is shown.
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) window->Show();
}

void Loss::ShowLoss(bool loss) {
    if (engine::GameObject* mark = lossIdentifier.Get()) mark->SetActive(loss);
}

void LossesHandler::ClearHolder() {
    // A handle whose marker is gone gives null and is skipped; the list is emptied either way.
    for (auto& loss : lossObjects) {
        if (Loss* marker = loss.Get()) engine::GameObject::Destroy(&marker->gameObject());
    }
    lossObjects.clear();
}

void LossesHandler::SetLosses(int chances, int count) {
    // The old row goes first, so calling this again replaces the markers instead of adding to
    // them.
    ClearHolder();
    lossesCount = count;
    gameObject().SetActive(true);
    engine::GameObject* holder = lossesHolder.Get();
    if (!holder || !lossPrefab) return;
    // The server's number of tries sizes the row; a hostile one cannot flood the screen.
    chances = std::clamp(chances, 0, 20);
    for (int i = 0; i < chances; ++i) {
        Loss& marker = lossPrefab(holder);
        marker.gameObject().SetName("Loss" + std::to_string(i));
        // Markers stand 70 units apart and centred on zero: three tries give x of -70, 0 and 70,
        // four give -105, -35, 35 and 105.
        engine::RectTransform::Of(marker.gameObject()).SetAnchoredPosition({-35.0f * (chances - 1) + 70.0f * i, 0.0f});
        // Losses fill the row from its first marker: with 2 losses in 3 tries, markers 0 and 1 are
        // marked. A count above the number of tries marks the whole row.
        marker.ShowLoss(i < lossesCount);
        lossObjects.emplace_back(&marker);
    }
}

// --- StatusHandler: display --------------------------------------------------------------------

void StatusHandler::Awake() {
    rewardClaimed_.Add(MyUIEvents::OnRewardClaimed, this, &StatusHandler::ShowScreenOnRewardClaimed);
}

void StatusHandler::ShowScreenOnRewardClaimed() {
    TournamentsScreen* screen = TournamentsScreen::instance();
    if (!screen) return;
    // A claimed box switches the tournaments screen off in HandleSuccessRewardClaim; this turns it
    // on again before it is drawn anew.
    screen->gameObject().SetActive(true);
    screen->Initialize();
}

void StatusHandler::SetStatus(std::shared_ptr<TournamentData> tournament) {
    // The tournament is shared, not copied, so changes made by the actions reach whoever holds the
    // same record. A null one is stored too, and the actions then return at their own checks.
    selectedTournament = std::move(tournament);
    if (!selectedTournament) return;
    if (engine::Label* name = tournamentName.Get()) name->SetPlainText(selectedTournament->tournamentName);
    if (TournamentDisplayWindow* window = displayWindow.Get()) window->SetWindow(selectedTournament);
    // Old buttons go before new ones are made, since PlaceButton counts the list to find the next
    // position. The milestone info is hidden here and turned on again by SetButtons in the one
    // case that offers a race.
    ClearButtons();
    if (engine::GameObject* info = milestoneInfoHolder.Get()) info->SetActive(false);
    const std::int64_t now = ExtensionMethods::NowUnix();
    const TournamentData& t = *selectedTournament;
    const bool running = t.StateAt(now) == TournamentState::Running;
    // Buttons are made just for the Running state. Other states get the timers, with the fee
    // labels off until SetTimeInfo decides on them.
    if (!running) {
        if (engine::GameObject* timers = tournamentTimerObject.Get()) timers->SetActive(true);
        if (engine::Label* fee = entryCurrencyDescription.Get()) fee->gameObject().SetActive(false);
        if (engine::Label* fee = resetCurrencyDescription.Get()) fee->gameObject().SetActive(false);
        SetTimeInfo();
    } else {
        if (engine::GameObject* timers = tournamentTimerObject.Get()) timers->SetActive(false);
        SetButtons();
    }
}

// Each known payment adds its text and a slash, and the last slash is cut at the end. The head
// "Entry fee: " with 50 gems and a free choice gives "Entry fee: 50 diamonds/free" when the
// localized words are "diamonds" and "free". With no payments the cut takes the final character of
// the head instead, so the head must not be empty.
std::string StatusHandler::FeeText(const std::string& head, const std::vector<PaymentInfo>& payments) {
    std::string text = head;
    for (const PaymentInfo& payment : payments) {
        switch (payment.currency) {
        case Currency::Free: text += Localized("free") + "/"; break;
        case Currency::Coin: text += std::to_string(payment.price) + " " + Localized("coins") + "/"; break;
        case Currency::Gem: text += std::to_string(payment.price) + " " + Localized("diamonds") + "/"; break;
        case Currency::SeasonPass: text += " <sprite=1> " + Localized("free") + "/"; break;
        default: RemoteLogger::LogEngineError("Unknown currency type"); break;
        }
    }
    text.pop_back();
    return text;
}

// Needs a selected tournament, which SetStatus has checked, and expects one that is not running.
// The two timers take turns: the upcoming one is shown before the start, the ended one after it.
void StatusHandler::SetTimeInfo() {
    const TournamentData& t = *selectedTournament;
    const std::int64_t now = ExtensionMethods::NowUnix();
    Timer* upcoming = tournamentTimer.Get();
    Timer* ended = endedTournamentTimer.Get();
    engine::Label* entryFee = entryCurrencyDescription.Get();
    engine::Label* resetFee = resetCurrencyDescription.Get();
    // Fees are written out before the start, when there are no payment buttons yet to show the
    // prices.
    if (!t.HasStarted(now)) {
        if (ended) ended->gameObject().SetActive(false);
        if (upcoming) {
            upcoming->gameObject().SetActive(true);
            upcoming->StartCountdown(t.dateStart, ReinitialiseScreen, Localized("startsIn") + " ", "");
        }
        if (entryFee) {
            entryFee->gameObject().SetActive(true);
            entryFee->SetText(FeeText("Entry fee: ", t.entryPayments));
        }
        if (resetFee) {
            resetFee->gameObject().SetActive(true);
            resetFee->SetText(FeeText("Reset fee: ", t.resetPayments));
        }
        return;
    }
    if (entryFee) entryFee->gameObject().SetActive(false);
    if (resetFee) resetFee->gameObject().SetActive(false);
    if (upcoming) upcoming->gameObject().SetActive(false);
    if (!ended) return;
    ended->gameObject().SetActive(true);
    // With an end at 1000 and collection until 2000, a completed tournament counts to 1000 at time
    // 900 and to 2000 at time 1500; later the fixed text takes over.
    if (!t.HasCollectionEnded(now)) {
        // A completed tournament that has not ended counts towards its end: a target already
        // passed would re-initialise the screen every half second.
        const int target = t.HasEnded(now) ? t.dateCollection : t.dateEnd;
        ended->StartCountdown(target, ReinitialiseScreen, Upper(Localized("ended")) + " ", "");
    } else {
        // No target is left to count to, so the timer is stopped and given a fixed text.
        ended->timerIsRunning = false;
        ended->SetText(" ENDED");
    }
}

// The new button enters showingButtons through PlaceButton, which is what lets ClearButtons
// destroy it later. GetPaymentBtn does the same for its own buttons, so both kinds share one row.
TextButton& StatusHandler::AddButton(const ButtonTemplate& make, std::function<void()> action) {
    TextButton& button = make(buttonsHolder.Get());
    if (engine::Button* control = button.button()) control->onClick.AddListener(this, std::move(action));
    PlaceButton(button);
    return button;
}

// The first case that fits decides, and a reward waiting to be claimed comes before racing. After
// that, a joined player with 2 losses in 3 tries gets the play button; at 3 losses the reset
// payments are offered. A player who has not joined gets the entry payments.
void StatusHandler::SetButtons() {
    const TournamentData& t = *selectedTournament;
    if (!buttonsHolder) return;
    if (t.isJoined && t.hasUnclaimedRewardCalculated()) {
        if (!claimBtn) return;
        AddButton(claimBtn, [this] {
            // The press looks the tournament and its reward up again, because either may have
            // changed since the button was made.
            if (!selectedTournament) return;
            if (const MilestoneData* unclaimed = selectedTournament->GetUnclaimedReward())
                ClaimReward(unclaimed->id, unclaimed->rewards);
        });
        return;
    }
    if (t.isJoined && t.loses < t.tries) {
        const MilestoneData* active = t.GetActiveMilestone();
        if (!active) {
            // Nothing to race: the screen shows the tournament as not playable.
            engine::Log::Error("The tournament " + std::to_string(t.tournamentID) + " has no milestone to play");
            return;
        }
        if (!playBtn) return;
        AddButton(playBtn, [this] {
            if (!selectedTournament) return;
            const MilestoneData* milestone = selectedTournament->GetActiveMilestone();
            if (!milestone) return;
            PlayTournament(race::TrackData{milestone->arenaID, milestone->venueID,
                                           static_cast<race::DisciplineType>(milestone->disciplineType)});
        });
        if (engine::GameObject* info = milestoneInfoHolder.Get()) info->SetActive(true);
        return;
    }
    const bool reset = t.isJoined;
    for (const PaymentInfo& payment : reset ? t.resetPayments : t.entryPayments) {
        TextButton* button = GetPaymentBtn(payment.currency, payment.price, !reset);
        // A currency without a button gives null and is passed over, so the other payments still
        // get theirs.
        if (!button) continue;
        if (engine::Button* control = button->button()) {
            // The payment is captured by value: a reference into the tournament's list could
            // dangle by the time of the press if that list is replaced.
            control->onClick.AddListener(this, [this, reset, payment] {
                if (reset) PayResetFee(payment.currency, payment.price);
                else PayEntryFee(payment.currency, payment.price);
            });
        }
    }
}

// Picks the template by currency and purpose: gems and the season pass have one for joining and
// one for another try, while free uses the same for both. The caller adds the listener, since it
// knows which of the two payments a press should start.
TextButton* StatusHandler::GetPaymentBtn(Currency type, int price, bool joinType) {
    const ButtonTemplate* make = nullptr;
    std::string text;
    switch (type) {
    case Currency::Free:
        make = &freeJoinBtn;
        text = Localized("free");
        break;
    case Currency::Coin: engine::Log::Error("Coin button not implemented"); return nullptr;
    case Currency::Gem:
        make = joinType ? &gemsJoinBtn : &gemsRetryBtn;
        text = std::to_string(price);
        break;
    case Currency::SeasonPass:
        make = joinType ? &seasonPassJoinBtn : &seasonPassRetryBtn;
        text = Localized("free");
        break;
    default: engine::Log::Error("Could not recognize currency type"); return nullptr;
    }
    // make points to a template that may itself be unset, so the test is on the template and not
    // on the pointer.
    if (!*make || !buttonsHolder) return nullptr;
    TextButton& button = (*make)(buttonsHolder.Get());
    button.SetText(text);
    PlaceButton(button);
    return &button;
}

void StatusHandler::PlaceButton(TextButton& button) {
    // Side by side in the holder, in the order of the payments.
    const float x = 320.0f * static_cast<float>(showingButtons.size());
    // The place comes from the count before this button is added: x is 0 for the first, 320 for
    // the second and 640 for the third.
    engine::RectTransform::Of(button.gameObject()).SetAnchoredPosition({x, 0.0f});
    showingButtons.emplace_back(&button);
}

void StatusHandler::ClearButtons() {
    for (auto& button : showingButtons) {
        if (TextButton* b = button.Get()) engine::GameObject::Destroy(&b->gameObject());
    }
    showingButtons.clear();
}

void StatusHandler::ShowInfoWindow() {
    if (TournamentInfoWindow* window = infoWindow.Get(); window && selectedTournament)
        window->Show(selectedTournament->tournamentName, selectedTournament->tries);
}

// --- StatusHandler: actions --------------------------------------------------------------------

void StatusHandler::PayEntryFee(Currency type, int price) {
    // The flag is tested here and set inside the coroutine for the length of a server wait. The
    // other three actions share it, so a claim pressed while a join is waiting does nothing and is
    // not queued.
    if (!busy_) engine::StartCoroutine(*this, PayEntryFeeIE(type, price));
}
void StatusHandler::PayResetFee(Currency type, int price) {
    if (!busy_) engine::StartCoroutine(*this, PayResetFeeIE(type, price));
}
void StatusHandler::PlayTournament(race::TrackData trackData) {
    if (!busy_) engine::StartCoroutine(*this, PlayTournamentIE(trackData));
}
void StatusHandler::ClaimReward(int milestoneId, std::vector<RewardData> rewards) {
    if (!busy_) engine::StartCoroutine(*this, ClaimRewardIE(milestoneId, std::move(rewards)));
}

// Takes the price off the player's counts on this side; free and season pass payments change no
// count. The requests send the currency but not the price, so the amount is the one the button was
// made with. Both callers refresh the top bars afterwards.
void StatusHandler::HandleSuccessPayment(Currency type, int price) {
    PlayerManager* player = PlayerManager::Instance();
    switch (type) {
    case Currency::Free: engine::Log::Info("Price for Free is " + std::to_string(price) + " "); break;
    case Currency::Coin:
        if (player) player->coins -= price;
        break;
    case Currency::Gem:
        if (player) player->diamonds -= price;
        break;
    case Currency::SeasonPass: engine::Log::Info("Payment currency is SeasonPass"); break;
    default:
        RemoteLogger::LogEngineError("Could not handle successful payment. Unknown currency type. Type: " +
                                     std::to_string(static_cast<int>(type)));
    }
}

engine::Routine StatusHandler::PayEntryFeeIE(Currency type, int price) {
    // Holding the tournament here keeps it alive through the wait. The reply then changes the one
    // the payment was for, even if another has been selected since.
    std::shared_ptr<TournamentData> t = selectedTournament;
    if (!t) co_return;
    JoinTournamentResponse reply;
    if (LocalAnswers()) {
        reply.message_code = JoinTournamentResponse::JoinCodes::Joined;
        reply.data = JoinTournamentResponse::Data{};
    } else {
        busy_ = true;
        auto request = engine::RunTask(
            ServerApi::JoinTournamentEngine(t->tournamentID, t->joinToken, static_cast<int>(type)), this);
        co_await engine::WaitFor(request);
        // The flag drops before the reply is looked at, so the early return on a failed request
        // cannot leave the actions blocked.
        busy_ = false;
        const JoinTournamentResponse* read = ReplyOf(*request, "Tournament join failed");
        if (!read) co_return;
        // Copied, because read points into a request that is local to this branch.
        reply = *read;
    }
    using Code = JoinTournamentResponse::JoinCodes;
    const std::string id = std::to_string(t->tournamentID);
    switch (reply.message_code) {
    case Code::UnknownError:
        RemoteLogger::LogEngineError("Unknown error during tournament join. TournamentId " + id);
        break;
    case Code::Joined:
        // Payment, joined mark and token are all set before the screen is initialised again, so
        // the redraw finds a joined tournament and can offer the race. PlayTournamentIE later
        // sends this play token with its request.
        HandleSuccessPayment(type, price);
        t->isJoined = true;
        t->playToken = reply.data ? reply.data->playToken : std::string();
        ReinitialiseScreen();
        RefreshTopBars();
        break;
    // The three shortages lead to the shop section for what is missing. The refusals after them
    // are logged and leave the tournament and the screen as they were.
    case Code::NotEnoughGems:
        engine::Log::Error("No season gems");
        GoToShop(&PlayerManager::GoToDiamondsShop);
        break;
    case Code::NoValidSeasonPass:
        engine::Log::Error("No season pass");
        GoToShop(&PlayerManager::GoToSeasonPassShop);
        break;
    case Code::NotEnoughCoins:
        engine::Log::Error("No Coins");
        GoToShop(&PlayerManager::GoToCoinsShop);
        break;
    case Code::NotValidToken: engine::Log::Error("NotValidToken "); break;
    case Code::NoTournamentData: engine::Log::Error("NoTournamentData "); break;
    case Code::OutOfDateStartAndDateEnd: engine::Log::Error("OutOfDateStartAndDateEnd "); break;
    case Code::WrongUserStage: engine::Log::Error("WrongUserStage "); break;
    case Code::AdminError: engine::Log::Error("AdminError "); break;
    case Code::DuplicateJoin: engine::Log::Error("DuplicateJoin "); break;
    default:
        RemoteLogger::LogEngineError("Tournament unknown message code " +
                                     std::to_string(static_cast<int>(reply.message_code)));
    }
}

engine::Routine StatusHandler::PayResetFeeIE(Currency type, int price) {
    std::shared_ptr<TournamentData> t = selectedTournament;
    if (!t) co_return;
    ResetTournamentResponse reply;
    if (LocalAnswers()) {
        reply.message_code = ResetTournamentResponse::Codes::Success;
    } else {
        busy_ = true;
        auto request = engine::RunTask(
            ServerApi::ResetTournamentAttemptsEngine(t->tournamentID, t->resetToken, static_cast<int>(type)), this);
        co_await engine::WaitFor(request);
        busy_ = false;
        const ResetTournamentResponse* read = ReplyOf(*request, "Tournament reset failed");
        if (!read) co_return;
        reply = *read;
    }
    using Code = ResetTournamentResponse::Codes;
    const std::string id = std::to_string(t->tournamentID);
    switch (reply.message_code) {
    // These three leave at once and skip the redraw at the end, as GoToShop is already unloading
    // the home scene. The other codes, refusals included, go on to it.
    case Code::NotEnoughGems: GoToShop(&PlayerManager::GoToDiamondsShop); co_return;
    case Code::NoValidSeasonPass: GoToShop(&PlayerManager::GoToSeasonPassShop); co_return;
    case Code::NotEnoughCoins: GoToShop(&PlayerManager::GoToCoinsShop); co_return;
    case Code::UnknownError:
        RemoteLogger::LogEngineError("Unknown error during tournament join. TournamentId " + id);
        break;
    case Code::Success:
        HandleSuccessPayment(type, price);
        // With no losses, loses < tries holds again for any number of tries above 0, so the redraw
        // can offer the play button in place of the reset payments.
        t->loses = 0;
        break;
    case Code::NotValidToken: RemoteLogger::LogEngineError("User has invalid join token. TournamentId " + id); break;
    default: break;
    }
    ReinitialiseScreen();
    RefreshTopBars();
}

engine::Routine StatusHandler::PlayTournamentIE(race::TrackData trackData) {
    std::shared_ptr<TournamentData> t = selectedTournament;
    if (!t) co_return;
    // Looked up before the request, which needs the milestone's id. The pointer is not used after
    // the wait, when the list may have changed.
    const MilestoneData* active = t->GetActiveMilestone();
    if (!active) {
        engine::Log::Error("The tournament " + std::to_string(t->tournamentID) + " has no milestone to play");
        co_return;
    }
    PlayTournamentResponse reply;
    if (LocalAnswers()) {
        // A local reply brings no match, so HandleSuccessTournamentStart goes on with the one
        // already there or a blank one.
        reply.message_code = PlayTournamentResponse::Codes::Success;
    } else {
        busy_ = true;
        auto request = engine::RunTask(ServerApi::PlayTournamentRaceEngine(active->id, t->playToken), this);
        co_await engine::WaitFor(request);
        busy_ = false;
        const PlayTournamentResponse* read = ReplyOf(*request, "Tournament race start failed");
        if (!read) co_return;
        reply = *read;
    }
    using Code = PlayTournamentResponse::Codes;
    switch (reply.message_code) {
    case Code::UnknownError:
        // This is the one reply that restarts the app; the refusals below are logged and nothing
        // else happens.
        RemoteLogger::LogEngineError("Cant start tournament race UnknownError");
        if (PlayerManager* player = PlayerManager::Instance()) player->RestartApp();
        break;
    case Code::Success: HandleSuccessTournamentStart(trackData, reply.data); break;
    case Code::NotSignedInTournament:
        RemoteLogger::LogEngineError("Cant start tournament race NotSignedInTournament");
        break;
    case Code::MustReset: RemoteLogger::LogEngineError("Cant start tournament race MustReset"); break;
    case Code::NotValidToken:
        RemoteLogger::LogEngineError("User has invalid join token. TournamentId " + std::to_string(t->tournamentID));
        break;
    default: break;
    }
}

void StatusHandler::HandleSuccessTournamentStart(const race::TrackData& trackData,
                                                 std::shared_ptr<race::MatchInfo> matchInfo) {
    HomescreenManager* home = HomescreenManager::instance();
    const int discipline = static_cast<int>(trackData.discipline);
    if (home) {
        // The list's numbers may be anything: worked out wide, then held to the int's range.
        const std::int64_t venue = std::int64_t{trackData.venueID} + 2 * std::int64_t{trackData.arenaID} - 1;
        // The sum numbers venues in one run, with each arena starting two further on: venueID 1 in
        // arena 3 gives 1 + 6 - 1 = 6, and venueID 1 in arena 4 gives 8.
        home->currentVenueID = static_cast<int>(std::clamp<std::int64_t>(venue, INT32_MIN, INT32_MAX));
        home->currentDiscipline = discipline;
    }
    if (PlayerManager* player = PlayerManager::Instance()) player->freeDiscipline = discipline;
    // A match from the server replaces the shared one. In local mode, or when the reply brings
    // none, the existing match stays, and a blank one is made if there is none yet, so the
    // reference taken below has a match to point at.
    if (!race::MatchInfo::instance) {
        race::MatchInfo::instance = std::make_shared<race::MatchInfo>();
        if (!LocalAnswers() && matchInfo) race::MatchInfo::instance = std::move(matchInfo);
    } else if (!LocalAnswers() && matchInfo) {
        race::MatchInfo::instance = std::move(matchInfo);
    }
    race::MatchInfo& match = *race::MatchInfo::instance;
    // These fields are filled after the replacement above, since a new match would not carry them.
    // PlayPM comes last, when the match and the home screen's venue and discipline are set.
    match.isTournament = true;
    const MilestoneData* active = selectedTournament ? selectedTournament->GetActiveMilestone() : nullptr;
    match.minTournamentPosition = active ? active->minPosition : 0;
    match.activeTournament = selectedTournament;
    if (home) home->PlayPM(true);
}

// The rewards come by value so that the coroutine owns its copy; the tournament's own list may
// change during the wait.
engine::Routine StatusHandler::ClaimRewardIE(int milestoneId, std::vector<RewardData> rewards) {
    std::shared_ptr<TournamentData> t = selectedTournament;
    if (!t) co_return;
    RewardClaimResponse reply;
    const bool local = LocalAnswers();
    if (local) {
        reply.message_code = RewardClaimResponse::Codes::Success;
        // Four numbers in the form ParseCardText expects. The last is not 1, so ShowCard gets
        // false as its final argument.
        reply.data.rewardResultCard = "1;2;3;4";
        if (!rewards.empty() && rewards.front().type == RewardType::Chest)
            reply.data.rewardResultChest = DebugChestReveal();
    } else {
        busy_ = true;
        auto request = engine::RunTask(ServerApi::ClaimTournamentRewardEngine(t->tournamentID, milestoneId), this);
        co_await engine::WaitFor(request);
        busy_ = false;
        const RewardClaimResponse* read = ReplyOf(*request, "Tournament reward claim failed");
        if (!read) co_return;
        reply = *read;
    }
    using Code = RewardClaimResponse::Codes;
    switch (reply.message_code) {
    case Code::UnknownError:
    case Code::Failed: break;
    case Code::Success: HandleSuccessRewardClaim(reply, milestoneId, rewards); break;
    case Code::DoubleClaim: RemoteLogger::LogEngineError("Reward already claimed. Trying to claim second time"); break;
    default:
        RemoteLogger::LogEngineError(
            "Trying to claim unknown reward type. Tournament id: " + std::to_string(t->tournamentID) +
            ", milestone id: " + std::to_string(milestoneId));
    }
    // Runs after every reply code, refusals too, so the screen is drawn from the tournament's
    // present state. A request that failed outright has already returned.
    ReinitialiseScreen();
}

void StatusHandler::HandleSuccessRewardClaim(const RewardClaimResponse& response, int milestoneId,
                                             const std::vector<RewardData>& rewards) {
    std::shared_ptr<TournamentData> t = selectedTournament;
    if (!t) return;
    if (rewards.empty()) {
        engine::Log::Error("Rewards were not found");
        return;
    }
    // The first reward in the list decides the whole claim.
    const RewardData& reward = rewards.front();
    PlayerManager* player = PlayerManager::Instance();
    TournamentsScreen* screen = TournamentsScreen::instance();
    MilestonesHandler* track = screen ? screen->milestonesHandler.Get() : nullptr;
    // Marks by id, and running it twice changes nothing: the coin and gem case calls it before the
    // counts change, and the common end of the method calls it again.
    auto markClaimed = [&] {
        for (MilestoneData& milestone : t->milestones) {
            if (milestone.id == milestoneId) milestone.rewardClaimed = true;
        }
    };
    switch (reward.type) {
    case RewardType::Coin:
    case RewardType::Gem: {
        if (track && track->milestonePopup) track->milestonePopup->Hide(true);
        engine::Vector3 origin{0.0f};
        // The fly-in starts from the current milestone's position, or from the zero point when
        // there is no track or no current milestone.
        if (track && track->currentMilestone) origin = track->currentMilestone->gameObject().transform().position();
        if (AddRewardsAnimation* flyIn = AddRewardsAnimation::instance()) {
            const bool coins = reward.type == RewardType::Coin;
            if (engine::GameObject* from = (coins ? flyIn->CoinOrigin : flyIn->DiamondsOrigin).Get())
                from->transform().SetPosition(origin);
            if (coins) flyIn->AddCoins(reward.amount);
            else flyIn->AddDiamonds(reward.amount);
        }
        markClaimed();
        if (player) {
            if (reward.type == RewardType::Coin) player->coins += reward.amount;
            else player->diamonds += reward.amount;
        }
        break;
    }
    case RewardType::Card: {
        const std::optional<std::vector<int>> card = ParseCardText(response.data.rewardResultCard);
        if (!card) {
            engine::Log::Error("The claimed card could not be read");
            return;
        }
        if (CardRevealHooks* reveal = CardRevealLink::Get())
            reveal->ShowCard((*card)[0], (*card)[1], (*card)[2], (*card)[3] == 1);
        else engine::Log::Error("No card reveal to show the claimed card");
        break;
    }
    case RewardType::Chest: {
        // A missing reveal breaks out of the switch instead of returning, because the claim itself
        // succeeded: the milestone is still marked below.
        if (!response.data.rewardResultChest) {
            engine::Log::Error("The claimed box came without its reveal");
            break;
        }
        // One copy of the record is shared by BoxOpeningData::instance and the reveal. The box
        // object is switched on before StartReveal, and the tournaments screen goes off after it,
        // until ShowScreenOnRewardClaimed turns it on.
        auto boxes = std::make_shared<BoxOpeningData>(*response.data.rewardResultChest);
        BoxOpeningData::instance = boxes;
        if (HomescreenManager* home = HomescreenManager::instance()) {
            if (home->UpdatingCanvas) home->UpdatingCanvas->SetActive(false);
            if (home->BoxOpeningGO) home->BoxOpeningGO->SetActive(true);
        }
        BoxReveal::StartReveal(boxes, true);
        if (screen) screen->gameObject().SetActive(false);
        break;
    }
    default:
        RemoteLogger::LogEngineError("Unknown reward type. Tournament " + std::to_string(t->tournamentID) +
                                     ", milestone" + std::to_string(milestoneId));
    }
    markClaimed();
    t->hasUnclaimedReward = false;
    // The next race request sends the play token, so the token and the active milestone are taken
    // from the reply. A local reply leaves these fields at their defaults and would overwrite the
    // values in use, hence the test.
    if (!LocalAnswers()) {
        t->playToken = response.data.playToken;
        t->activeMilestoneId = response.data.activeMilestoneId;
        t->activeMilestoneKey = response.data.activeMilestoneKey;
    }
}
