#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/loadout_grids.h"
#include "competitions/ranking_user_data.h"
#include "competitions/season_recap.h"
#include "engine/asset_load.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/signal.h"
#include "profile/card_upgrade_tables.h"
#include "profile/server_profile.h"
#include "race/base_attributes.h"

namespace engine {
class GameObject;
class Label;
class WebForm;
class WebRequest;
enum class TrackingStatus;
}  // namespace engine

class RegisterScreen;
class FacebookSDKinit;
class GoogleSignInDemo;

// The one process-wide player object. It holds the profile (its ServerProfile
// part, overwritten by every profile reply) and the run-time state that screens
// share, runs the start-up road from the loading scene to the home scene, owns the
// catalogue downloads, the scene loader, the inactivity watch and the Reload.
//
// It sits on the start scene's object beside the sign-in and social-SDK components,
// is kept across scene changes and lives until the Reload destroys it.
class PlayerManager : public engine::Component, public ServerProfile {
public:
    static constexpr const char* kNewPlayerReply = "Error: Player with specified ID not found";
    static constexpr const char* kMultiLoginPrefix = "MultiLogin Detected";
    static constexpr const char* kMultiLoginText =
        "We have detected that this account is active on another device. \nHit the <color #5575CC>Reload "
        "button</color> if you want to continue playing on this device";
    static constexpr const char* kInactivityTextFocused =
        "Are you still there ? \nYou have been inactive for some time. \nHit the<color #5575CC> Reload button "
        "</color>if you want to continue playing.";
    static constexpr const char* kInactivityTextUnfocused =
        "Are you still there ? \nYou have been inactive for some time. \nHit the <color #5575CC>Reload "
        "button</color> if you want to continue playing.";
    static constexpr int kGateFlags = 7;

    // The single player object; a destroyed one reads as unset.
    static inline engine::Handle<PlayerManager> instance;
    static PlayerManager* Instance() { return instance.Get(); }

    // --- run-time state -------------------------------------------------------------
    std::string RequestAddress;
    bool Music = true;
    bool SFX = true;
    int TutorialStep = 0;
    int GoToShopSection = 0;
    int currentChampionshipID = 0;
    int currentChampionshipRound = 0;
    float CurrentPB = 0.0f;
    int TeamScreenToShow = 99;
    bool askForTeamRefresh = false;
    bool StagesLoaded = false;
    std::optional<RankingUserData> DownloadedProfile;
    std::optional<SeasonRecap> UserSeasonRecap;
    race::BaseAttributes UserAttributes;

    // Start-up.
    std::array<bool, kGateFlags> InitialLoadChecks{};
    engine::Handle<RegisterScreen> RS;
    std::optional<std::vector<std::string>> supportedVersions;
    std::string countryName;
    bool attFlowFinished = false;
    engine::Handle<FacebookSDKinit> FacebookInit;
    std::shared_ptr<engine::AssetLoad> backupTrack;

    // Scene loader and inactivity.
    std::shared_ptr<engine::SceneOperation> LoadingProcess;
    engine::Handle<engine::GameObject> InactivityWindow;
    engine::Handle<engine::Label> InactivityText;
    float inactivityTime = 0.0f;
    float inactivityLimitFocused = 300.0f;
    float inactivityLimitUnfocused = 60.0f;
    double unfocusTime = 0.0;

    // Fixed tables and the loadout grids the card catalogue fills.
    static constexpr const CardUpgradeTables::Grid& CardsPerLevel = CardUpgradeTables::CardsPerLevel;
    static constexpr const CardUpgradeTables::Grid& CoinsRequiredPerLevel = CardUpgradeTables::CoinsRequiredPerLevel;
    static constexpr const CardUpgradeTables::Grid& XPCardUpgrade = CardUpgradeTables::XPCardUpgrade;
    static constexpr std::array<const char*, 5> disciplineNames{"", "Individual", "Sprint", "Pursuit", "Mass start"};
    LoadoutGrids::PowerGrid LoadoutPowers{};
    LoadoutGrids::PowerGrid SetPowerBonus{};
    LoadoutGrids::BonusGrid SetAttributeBonus{};
    LoadoutGrids::AttributeGrid CurrentSportAttributes{};

    // --- life -------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

    // --- start-up ---------------------------------------------------------------------
    void StartInitialLoad();
    void Load0();
    void Load1();
    void Load2();
    void Load3();
    void Load4();
    void Load5();
    void Load6();
    void SubscribeEvents();
    void UnsubscribeEvents();
    void CreateBackupTrack();
    int GateFlagsSet() const;

    // --- request convention -----------------------------------------------------------
    engine::WebForm& AddMultiLoginInfo(engine::WebForm& form) const;
    void CheckResponseForMultiLogin(const std::string& serverResponse);
    // A form post to RequestAddress + script, sent now with the request time-out.
    std::shared_ptr<engine::WebRequest> SendFormPost(const std::string& script, const engine::WebForm& form) const;
    // A GET of RequestAddress + name, sent now.
    std::shared_ptr<engine::WebRequest> SendGet(const std::string& name) const;

    // --- downloads --------------------------------------------------------------------
    void getProfile(bool everything = false);
    engine::Routine requestPlayerData(bool everything);
    void UpdateEquipmentInfo();
    engine::Routine DownloadEquipmentInfo();
    void GetChallangeBox();
    engine::Routine GetChallangeBoxIE();
    void GetShopData();
    engine::Routine GetShopDataIE();
    void UpdateBoxesInfo();
    engine::Routine getBoxesInfo();
    void GetStages();
    engine::Routine GetStagesIE();
    engine::Routine GetRankingsIE();
    void GetUserProfile(int otherUserID);
    engine::Routine GetUserProfileIE(int otherUserID);
    void SetFirebaseID();
    engine::Routine SetFirebaseIDIE();
    void UpdateBiathlonAttributes();
    // The row of discipline 1 into UserAttributes (attribute ids 1..11).
    void CopyIndividualAttributes();

    // --- scenes, inactivity, reload -----------------------------------------------------
    std::shared_ptr<engine::TaskResult<void>> MyLoadScene(const std::string& sceneToLoad, bool destroyOld);
    void LoadScene(const std::string& sceneName);
    void LoadSceneIndex(int index);
    void RestartApp();

    // --- small services -----------------------------------------------------------------
    void UpdateMusicSettings();
    void UpdateSFXSettings();
    void CheckAppTrackingTransparency();
    void OnATTDialogDone(engine::TrackingStatus status);
    void RequestUserReview();
    void FirebaseLogEvent(const std::string& eventName);
    bool CanIBuyThis(float amount, const std::string& currency) const;
    void GoToCoinsShop();
    void GoToDiamondsShop();
    void GoToSeasonPassShop();
    void LogEngineError(const std::string& errorText);
    void PrintAttributes() const;

    // The localisation file of a language code: "localization-" + upper-case code + ".json".
    // Only 1 to 8 ASCII letters make a name; anything else reads the English file.
    static std::string LocalizationFileName(const std::string& languageCode);
    // The profile reply with its token values blanked, fit for a log line.
    static std::string RedactForLog(const std::string& replyText);

private:
    engine::Routine CreationRoutine();
    engine::Routine InitialLoad();
    engine::Routine RequestUserReviewIE();
    void SetGateFlag(int flag);
    void ShowInactivityWindow(const char* text);
    void GoToShop(int section);
    bool ReadProfileReply(const std::string& text);
    void FinishProfileLoad(bool firstLoad);
    static void ReportFailure(const engine::WebRequest& request);

    engine::ScopedSubscriptions events_;
    engine::ScopedSubscriptions trackingEvents_;
    bool destroyed_ = false;
    bool creationStarted_ = false;
    bool wentToBackground_ = false;
};
