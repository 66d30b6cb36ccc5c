#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "presentation/press_guard.h"
#include "race/home_screen_hooks.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class AttributeLoadouts;
class EquipmentColorScript;
class LocalizedText;
class Notification;
class PlayerFrameManager;
class XPTooltip;
class UIWindow;
struct SeasonRecap;

// The home screen's controller, the hub of the home scene: it holds the match about to be
// played (sport, discipline, venue, price), starts matches and takes the race's results
// back, keeps the top bars and badges up to date, runs the once-a-second play-again check,
// hands stage-ups and the season recap to their screens and opens the other screens.
class HomescreenManager : public engine::Component, public race::HomescreenManagerHooks {
public:
    static HomescreenManager* instance() { return instance_.Get(); }

    // --- match state -----------------------------------------------------------------
    int currentSport = 1;
    int currentDiscipline = 1;
    int currentVenueID = 1;
    std::string MatchCost = "d1";
    int WeatherEffects = 1;
    int CompareStage = 0;
    bool sim = false;
    std::chrono::seconds playIn{0};
    bool checkButton = false;

    // --- references set in the scene ---------------------------------------------------
    engine::Handle<UIWindow> DisciplineSelectWindow, PlayButtonPrice, ConfirmPlayWindow, TournamentTooltipWindow1;
    engine::Handle<engine::GameObject> PrematchScreenGO, PostmatchScreenGO, ProgressScreenGO, StageUpGO, ProfileGO,
        BoxOpeningGO, BoxDetailGO, CardRevealGO, NotEnoughGO, PerformanceDetailWindow, CanEquipCardBubble, WelcomeMan,
        InactivityWindow;
    engine::Handle<engine::GameObject> UpdatingCanvas, BaseCanvas, StageProgressCanvas, ChallengeBoxCanvas, PopUpCanvas;
    engine::Handle<engine::Button> PlayButton, ReloadButton, ResetAccountButton, DebugButton;
    engine::Handle<Notification> ShopNotification, CardsNotification, UpgradesNotification;
    std::vector<engine::Handle<PlayerFrameManager>> TopBars;
    std::vector<engine::Handle<AttributeLoadouts>> PerformanceDetailAttributes;
    engine::Handle<EquipmentColorScript> HomescreenPlayerModel;
    engine::Handle<XPTooltip> xpTooltip;
    engine::Handle<engine::Label> RaceQuitText, MatchPriceText, ConfirmWindowPriceText, PerformanceDisciplineNameText,
        InactivityText;
    engine::Handle<engine::Image> MatchPriceCurrencyImage, DisciplineImage, PerformanceDisciplineImage;

    // --- life ---------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- hub ----------------------------------------------------------------------------
    void UpdateTopBars();
    void ManageHomescreenNotifications();
    void CheckForStageUp();
    void CheckRageQuit();
    void ChangeScene(const std::string& SceneName);
    void ChangeChampionships();
    void OpenTournaments() override;
    void ShowMyProfile();
    void ShowProgressScreen();
    void HideProgressScreen();
    void HidePopUps(bool hideDisciplineSelect = true);
    void closePopUp();
    void RestartApp();
    void DisplaySeasonRecap(const SeasonRecap& seasonRecap);
    void StartSendBoxRequest(int slot);

    // --- match start --------------------------------------------------------------------
    // The price of a match at a highest stage: "d" and the stage, at most "d13".
    static std::string MatchCostFor(int maxStage);
    void ChangeDiscipline(int discipline);
    void PM(bool simPM);
    void PlayPM(bool isTournament);
    engine::Routine GetPMInfo(bool isTournament);
    engine::RoutineHandle SimOrPlay();
    // Loads the track of the match record's arena, venue and discipline into trackToSpawn;
    // the result tells whether a track was loaded.
    static engine::Task<bool> PrepareTrack();
    // The cancel request of the pre-match screen: cancelMatch.php, then a profile refresh.
    void CancelMatch();
    // Whether the current discipline's match is free.
    bool IsFreeMatch() const;
    // The price confirmation's cancel: the window goes and Play follows the price rule again.
    void CancelConfirmPlay();

    // --- race end (the finish line's hand-over) ----------------------------------------------
    engine::RoutineHandle EndPMduel() override;
    engine::RoutineHandle EndTournamentPMduel() override;
    engine::RoutineHandle EndChampionshipDuel() override;
    // Ends a simulated match without a race: the tournament end for a tournament match, else the
    // normal one.
    engine::RoutineHandle StartEndPM();

    // --- debug actions (developer builds only) -----------------------------------------------
    void TestFunction();
    engine::Routine TestIE();
    engine::Routine testGC();
    engine::Routine ResetAccountIE();
    engine::Routine PlayTest();

private:
    engine::Routine CheckRageQuitLoop();
    engine::Routine OpenTournamentsIE();
    engine::Routine SendBoxRequest(int slot);
    engine::Routine SimOrPlayIE();
    engine::Routine CancelMatchIE(bool paid, std::string cost);
    engine::Routine EndPMduelIE();
    engine::Routine EndTournamentPMduelIE();
    engine::Routine EndChampionshipDuelIE();
    // The profile, box slots, season task track and stage table, asked for after a match.
    void RefreshAfterMatch();
    void ShowPostmatch();
    void ShowPrice();

    static inline engine::Handle<HomescreenManager> instance_;
    engine::Handle<LocalizedText> disciplineNameLoc_;
    std::vector<engine::SignalToken> shownTokens_;
    bool registered_ = false;
    PressGuard collectGuard_;
};
