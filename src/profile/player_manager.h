#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cards/loadout_grids.h"
#include "competitions/ranking_user_data.h"
#include "competitions/season_recap.h"
#include "engine/asset_load.h"
#include "engine/background_work.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/json_fields.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/signal.h"
#include "engine/task.h"
#include "engine/web_form.h"
#include "profile/card_upgrade_tables.h"
#include "profile/server_profile.h"
#include "race/base_attributes.h"

namespace engine {
class GameObject;
class Label;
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
    // Starts the initial load. A run still in progress is stopped first, with the
    // downloads it started, so that one run reaches the gate and raises the road's events.
    void StartInitialLoad();
    bool InitialLoadRunning() const;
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

    // One server call of the player object's downloads, made and checked the one way
    // they share: a form post (or a plain GET without a form), a failure (no reply, or
    // a status of 400 or above, whose body is never read) shown on the error panel,
    // then the multi-login test.
    struct ServerCall {
        std::string script{};
        std::optional<engine::WebForm> form{};  // none: a plain GET
        bool multiLoginTest = true;
        bool showPanel = true;
        bool logReply = false;  // the reply text, redacted, to the debug log
        // The reader touches nothing but the text it is given (and the log), so a large reply may be
        // read on the engine's worker thread (FetchRead). FetchRecord's reader always is such a one.
        bool readerStandsAlone = false;
    };
    // Replies of at least this size, whose reader stands alone, are read off the main thread: reading
    // megabytes into records takes longer than a frame may last.
    static constexpr std::size_t kReadAsideBytes = 64u * 1024u;
    // The reply text of a call that succeeded and is not a multi-login reply; none
    // otherwise (the panel, or the multi-login reaction, has then been shown).
    engine::Task<std::optional<std::string>> Fetch(ServerCall call);
    // A multi-login reply, by its first 19 characters.
    static bool IsMultiLoginReply(const std::string& serverResponse);

    // The one rule of every screen's request. A reply that cannot be used (no reply, a
    // status of 400 or above, a reset, a time-out, a blank or truncated body, an error
    // page sent as 200, a record of the wrong shape) is a failed request: the panel shows,
    // the caller gets nothing and so keeps its previous record, changes no balance and
    // plays no reward. `read` turns the text into the caller's value; none (with the
    // reason in its second argument) marks the reply unreadable. Make the task first and
    // await the named task (`auto pending = FetchRead(...); co_await pending;`): g++ 12
    // destroys a call record built inside the awaited expression twice.
    template <class T>
    using ReplyReader = std::function<std::optional<T>(const std::string& text, std::string& error)>;
    template <class T>
    engine::Task<std::optional<T>> FetchRead(ServerCall call, ReplyReader<T> read);
    // The reply read as a JSON record by field name (the record's rules for absent and
    // wrong-typed keys); none, with the panel, for a reply that is blank or not the record.
    template <class Record>
    engine::Task<std::shared_ptr<Record>> FetchRecord(ServerCall call);
    // A reply that came but cannot be used: logged with the reason, and shown on the
    // panel (unless the call asked for none) as a failed request is.
    static void ReplyUnreadable(const std::string& script, const std::string& reason, bool showPanel = true);
    // The panel's text for an unreadable reply of `script`.
    static std::string UnreadableReplyText(const std::string& script);
    // A reply of plain words (a refusal, a confirmation): none for a blank reply or one
    // that is a document rather than words (an error page, JSON, markup).
    static std::optional<std::string> ReadWords(const std::string& text, std::string& error);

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
    // A reply fit for a log line: JSON with its secret values blanked, any other text
    // as its size and a short prefix with every secret the client holds masked.
    static std::string RedactForLog(const std::string& replyText);
    // The versions of checkVersion_android.php's reply: the texts between its ";", each without the
    // blanks around it (so an empty reply is one empty version).
    static std::vector<std::string> ReadVersionList(const std::string& reply);
    // What the version-mismatch window tells a player on `version` about `versions`.
    static std::string VersionMismatchText(const std::string& version, const std::vector<std::string>& versions);

private:
    engine::Routine CreationRoutine();
    engine::Routine InitialLoad();
    engine::Routine RequestUserReviewIE();
    void SetGateFlag(int flag);
    void ShowInactivityWindow(const char* text);
    void GoToShop(int section);
    // Reads a profile reply into a copy of the profile; none (with the reason in `error`)
    // for a reply that is blank, is not the record, or names no player (a `userID` of 0 or less).
    std::optional<ServerProfile> ReadProfileReply(const std::string& text, std::string& error) const;
    void FinishProfileLoad(bool firstLoad);
    // A catalogue download: fetch the record, let `finish` complete it (false ends the
    // download), make it the shared instance, then raise `loaded`. A download that
    // failed raises nothing and keeps the previous record.
    template <class Record>
    engine::Task<void> DownloadCatalogue(ServerCall call, std::shared_ptr<Record>& instance, engine::Signal<>& loaded,
                                         std::function<bool(Record&)> finish = {});
    engine::WebForm UserForm() const;
    // Starts a download as part of the running initial load, so a restart stops it too.
    void StartRoadRoutine(engine::Routine routine);
    void StopRoad();

    engine::ScopedSubscriptions events_;
    engine::ScopedSubscriptions trackingEvents_;
    bool destroyed_ = false;
    bool creationStarted_ = false;
    bool wentToBackground_ = false;
    engine::RoutineHandle initialLoad_;
    std::vector<engine::RoutineHandle> roadRoutines_;
};

template <class T>
engine::Task<std::optional<T>> PlayerManager::FetchRead(ServerCall call, ReplyReader<T> read) {
    const std::string script = call.script;
    const bool showPanel = call.showPanel;
    const bool readAside = call.readerStandsAlone;
    std::optional<std::string> text = co_await Fetch(std::move(call));
    if (!text) {
        co_return std::nullopt;
    }
    std::string error;
    std::optional<T> value;
    if (readAside && text->size() >= kReadAsideBytes) {
        // The reply is read on the worker thread and the caller goes on in a later frame. When the
        // caller's routine ends first (its screen went away), the reading's value goes with it and
        // nothing below runs.
        using Outcome = std::pair<std::optional<T>, std::string>;
        auto reading = engine::BackgroundWork::Run<Outcome>([reply = std::move(*text), read = std::move(read)] {
            std::string why;
            std::optional<T> readValue = read(reply, why);
            return Outcome{std::move(readValue), std::move(why)};
        });
        co_await engine::WaitFor(reading);
        Outcome outcome = reading->Take();
        value = std::move(outcome.first);
        error = std::move(outcome.second);
    } else {
        value = read(*text, error);
    }
    if (!value) {
        ReplyUnreadable(script, error.empty() ? std::string("not the expected reply") : error, showPanel);
    }
    co_return value;
}

template <class Record>
engine::Task<std::shared_ptr<Record>> PlayerManager::FetchRecord(ServerCall call) {
    call.readerStandsAlone = true;
    auto pending = FetchRead<std::shared_ptr<Record>>(
        std::move(call), [](const std::string& text, std::string& error) -> std::optional<std::shared_ptr<Record>> {
            engine::JsonResult<Record> result = engine::JsonFields::Read<Record>(text);
            if (result.Failed() || !result.value) {
                // A blank body, a truncated one or one with the wrong root is no record: the
                // request failed as surely as a dropped connection.
                error = result.Failed() ? result.error : std::string("empty");
                return std::nullopt;
            }
            return std::make_shared<Record>(std::move(*result.value));
        });
    std::optional<std::shared_ptr<Record>> record = co_await pending;
    co_return record ? std::move(*record) : nullptr;
}
