#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "competitions/championship_data.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Toggle;
}  // namespace engine

class championshipsScorePlayer;

// The controller of the scene "Championships": downloads the player's championship, shows
// the round that the time selects (or the one the player picks), fills the side panel by the
// round's state, starts the round's races, collects its reward and sells the pass and the
// advancement. One per scene.
class ChampionshipsManager : public engine::Component {
public:
    // Prices in diamonds; advancement past round r (1 to 4) at position r.
    int ChampionshipPassPrice = 1200;
    std::array<int, 5> BuyRoundPrice{0, 200, 500, 800, 0};

    std::optional<ChampionshipData> championData;
    std::optional<ParticipantInfo> _userParticipant;
    std::int64_t startTime = 0, endTime = 0, actual_time = 0;
    int shownRound = 0;

    // --- the scene ---
    engine::Handle<engine::GameObject> championshipsRoundStart, championshipsPlay, championshipsRewardsCollect,
        qualified, buyNextRound, championshipsDont;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Label> passText, PassPriceText, StartsInText, timerText, BuyRoundPriceText, BuyRoundTimer;
    engine::Handle<engine::Image> StageLogoPlay, VenueFlagPlay, StageLogoReward, VenueFlagReward;
    engine::Handle<engine::Label> StageNamePlay, VenueNamePlay, StageNameReward, VenueNameReward;
    std::array<engine::Handle<engine::Button>, 4> PlayDisciplineButtons;
    engine::Handle<engine::Button> CollectRewardButton, BuyNextRoundButton;
    std::array<engine::Handle<engine::Toggle>, 4> RoundButtonToggle;
    engine::Handle<engine::GameObject> StartingMatchGO, BuyConfirmPopUpGO, NotEnoughGO, BoxOpeningGO;
    engine::Handle<championshipsScorePlayer> scriptPlayer;
    engine::Handle<engine::GameObject> panelTooltip;
    // The scene's own reload window: the one of the screen it replaced is gone with its scene.
    engine::Handle<engine::GameObject> InactivityWindow;
    engine::Handle<engine::Label> InactivityText;
    engine::Handle<engine::Button> ReloadButton;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void GetChampionshipData();
    void Round(int number);
    void DisplaySidePanel(int position);
    void UpdateRemainingTime();
    void PlayChampionshipMatch(int round, int discipline);
    void CollectChampionshipReward(int roundId, int groupId);
    void BuyPass();
    void BuyRound(int round);
    void QuitTimeTooltip();
    void GoToHome(const std::string& sceneName);

private:
    engine::Routine GetChampionshipDataIE();
    engine::Routine PlayChampionshipMatchIE(int round, int discipline);
    engine::Routine CollectChampionshipRewardIE(int roundId, int groupId);
    engine::Routine BuyIE(std::string script, int price, int round);
    engine::Routine CountdownLoop();
    engine::Routine MoveTopThree();

    engine::ScopedSubscriptions whileEnabled_;
};
