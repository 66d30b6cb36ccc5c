#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "competitions/currency.h"
#include "competitions/reward_data.h"
#include "competitions/tournament_data.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "race/match_info.h"
#include "race/track_data.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class TextButton;
class Timer;
struct RewardClaimResponse;

// The header block of the tournament: wins or the reward detail, and the remaining time.
class TournamentDisplayWindow : public engine::Component {
public:
    engine::Handle<engine::GameObject> winsCounter, rewardDetail, timerHolder, rewardsCollectedInfoText;
    engine::Handle<engine::Label> headerText;
    engine::Handle<Timer> remainingTime;
    engine::Handle<engine::Label> winsText;
    std::shared_ptr<TournamentData> data;

    void SetWindow(std::shared_ptr<TournamentData> tournament);
    void SetWinsCounter();
    void SetRewardDetail();
};

class TournamentInfoWindow : public engine::Component {
public:
    engine::Handle<engine::Label> header, lossInfo;

    void Show(const std::string& headerText, int lossCount);
};

// One loss marker.
class Loss : public engine::Component {
public:
    engine::Handle<engine::GameObject> lossIdentifier;

    void ShowLoss(bool loss);
};

// The row of loss markers: one per allowed loss, the lost ones marked.
class LossesHandler : public engine::Component {
public:
    std::function<Loss&(engine::GameObject* parent)> lossPrefab;
    engine::Handle<engine::GameObject> lossesHolder;
    int lossesCount = 0;
    std::vector<engine::Handle<Loss>> lossObjects;

    void SetLosses(int chances, int count);
    void ClearHolder();
};

// The status panel of the tournaments screen: its time texts and the buttons of the one
// action that fits the shown tournament, and the actions themselves (join, reset, race,
// claim) with every reply code's reaction.
class StatusHandler : public engine::Component {
public:
    using ButtonTemplate = std::function<TextButton&(engine::GameObject* parent)>;

    engine::Handle<TournamentDisplayWindow> displayWindow;
    engine::Handle<TournamentInfoWindow> infoWindow;
    engine::Handle<Timer> tournamentTimer, endedTournamentTimer;
    engine::Handle<engine::GameObject> milestoneInfoHolder, buttonsHolder, tournamentTimerObject, bottomPanel;
    ButtonTemplate freeJoinBtn, gemsJoinBtn, seasonPassJoinBtn, gemsRetryBtn, seasonPassRetryBtn, playBtn, claimBtn;
    engine::Handle<engine::Label> tournamentName, entryCurrencyDescription, resetCurrencyDescription;
    std::shared_ptr<TournamentData> selectedTournament;
    std::vector<engine::Handle<TextButton>> showingButtons;

    void Awake() override;

    void SetStatus(std::shared_ptr<TournamentData> tournament);
    void SetTimeInfo();
    void SetButtons();
    // The button of one payment, or none (with an error line) for a currency without one.
    TextButton* GetPaymentBtn(Currency type, int price, bool joinType);
    void ClearButtons();
    void ShowInfoWindow();

    // --- actions: each posts its request and reacts to the reply's code ---
    void PayEntryFee(Currency type, int price);
    void PayResetFee(Currency type, int price);
    void PlayTournament(race::TrackData trackData);
    void ClaimReward(int milestoneId, std::vector<RewardData> rewards);
    static void HandleSuccessPayment(Currency type, int price);
    void HandleSuccessRewardClaim(const RewardClaimResponse& response, int milestoneId,
                                  const std::vector<RewardData>& rewards);
    void HandleSuccessTournamentStart(const race::TrackData& trackData, std::shared_ptr<race::MatchInfo> matchInfo);
    static void ShowScreenOnRewardClaimed();

    // The fee text: "Entry fee: " or "Reset fee: " and each payment, "/" between them.
    static std::string FeeText(const std::string& head, const std::vector<PaymentInfo>& payments);
    // Whether an action of this panel awaits the server; a press meanwhile starts nothing.
    bool busy() const { return busy_; }

private:
    engine::Routine PayEntryFeeIE(Currency type, int price);
    engine::Routine PayResetFeeIE(Currency type, int price);
    engine::Routine PlayTournamentIE(race::TrackData trackData);
    engine::Routine ClaimRewardIE(int milestoneId, std::vector<RewardData> rewards);
    void PlaceButton(TextButton& button);
    TextButton& AddButton(const ButtonTemplate& make, std::function<void()> action);

    engine::ScopedSubscriptions rewardClaimed_;
    bool busy_ = false;
};
