/*
 * Brings the game from launch to its home scene and then serves it with player data from the
 * server. InitialLoad checks the app version, fetches country and box previews, reads the profile
 * and then starts the catalogue downloads side by side. A catalogue that arrives is published and
 * announced by a MyUIEvents signal, which sets a flag in InitialLoadChecks; the last missing flag
 * opens Homescreen. Single-try requests use Fetch or FetchRecord, while the retried ones and the
 * error log send theirs directly. Signal handlers and RestartApp can end the player object, so
 * code that goes on after a signal checks a handle first.
 */
#include "profile/player_manager.h"

#include "boxes_shop/reward_code.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "boxes_shop/all_box_data.h"
#include "boxes_shop/box_preview_database.h"
#include "boxes_shop/challange_box.h"
#include "boxes_shop/shop_data.h"
#include "cards/all_equipment_data.h"
#include "cards/equipment_colors.h"
#include "competitions/ranking_data.h"
#include "competitions/stage_progress.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/runtime.h"
#include "engine/settings_store.h"
#include "engine/ui/label.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "presentation/localization_manager.h"
#include "profile/consent.h"
#include "profile/error_message.h"
#include "profile/facebook_sdk_init.h"
#include "profile/google_sign_in_demo.h"
#include "profile/log_redaction.h"
#include "profile/music_hooks.h"
#include "profile/my_ui_events.h"
#include "profile/profile_window_hooks.h"
#include "profile/record_bounds.h"
#include "profile/register_screen.h"
#include "profile/remote_logger.h"
#include "profile/server_settings.h"
#include "profile/team_page_hooks.h"
#include "profile/tutorial_manager_hooks.h"

namespace {

// Seconds to wait after the first, second and third failed try. The wait also follows the last
// failure, so three failures add 2 + 4 + 6 = 12 seconds to the request times before the panel
// appears.
constexpr double kTryWaits[3] = {2.0, 4.0, 6.0};

// Bumped by every Reload: a scene load started before it must not change scenes after it.
int sceneLoaderEpoch = 0;

// Empty when no scene is active, so comparisons with a scene name simply fail and callers need no
// null test.
std::string ActiveSceneName() {
    engine::Scene* scene = engine::Scenes::Get().GetActiveScene();
    return scene != nullptr ? scene->name() : std::string();
}

// Gives -1 without an active scene, which cannot be mistaken for index 0, the start scene that
// SetGateFlag tests for.
int ActiveSceneBuildIndex() {
    engine::Scene* scene = engine::Scenes::Get().GetActiveScene();
    return scene != nullptr ? scene->buildIndex() : -1;
}

// Empty parts are kept: "1.2;;1.3" gives "1.2", "" and "1.3". An empty text gives one empty part,
// so the result has at least one element.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part has no separator behind it, so the loop leaves it in current and it has to be
    // added here.
    parts.push_back(current);
    return parts;
}

// Takes the blanks off both ends and leaves those in between: " 1.2 \n" becomes "1.2".
std::string Trimmed(const std::string& text) {
    // The parameter is an unsigned char because std::isspace is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at begin. For a text of blanks alone both iterators therefore meet
    // and the result is empty instead of a reversed range.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

// What the panel shows for a reply that arrived but is not what the script sends.
bool LocalizationReady() {
    LocalizationManager* localization = LocalizationManager::instance.Get();
    // Without a store nothing will ever be loaded; waiting would hang the start-up.
    return localization == nullptr || localization->isReady;
}

std::string AppVersion() {
    engine::Platform& platform = engine::Platform::Current();
    return platform.deviceInfo ? platform.deviceInfo->AppVersion() : std::string();
}

// Without device info a fixed text stands in, so the deviceID field of the forms is still filled.
std::string DeviceId() {
    engine::Platform& platform = engine::Platform::Current();
    return platform.deviceInfo ? platform.deviceInfo->UniqueDeviceId() : std::string("aaa");
}

// "0" means that there is no sign-in, and SetFirebaseIDIE treats it like an empty id.
std::string SignInId() {
    GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get();
    return signIn != nullptr ? signIn->localFirebaseID() : std::string("0");
}

// The additive scene load of the loader. It runs under the await facility, not under
// the player object, so it outlives a Reload; the epoch makes it harmless then.
engine::Task<void> LoadSceneAdditive(std::string sceneName, bool destroyOld) {
    PlayerManager* player = PlayerManager::Instance();
    // One additive load at a time: a second request during a running load is dropped, not queued,
    // and its task ends without an error.
    if (player != nullptr && player->LoadingProcess && !player->LoadingProcess->IsDone()) {
        engine::Log::Info("Scene is already loading");
        co_return;
    }
    // Taken before the load starts. If it is 0 here and RestartApp raises the counter to 1 during
    // the wait, the comparison below fails and the task ends without touching the scenes.
    const int epoch = sceneLoaderEpoch;
    // Has to be read before the new scene becomes active; afterwards the name of the scene to
    // unload would be lost.
    const std::string previous = ActiveSceneName();
    std::shared_ptr<engine::SceneOperation> operation =
        engine::Scenes::Get().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (player != nullptr) {
        // Published so that the test above can refuse a second load and RestartApp can cancel this
        // one.
        player->LoadingProcess = operation;
    }
    // A load can fail at once, for which the loop below would never wait. A failure during the
    // wait is thrown further down.
    if (operation->IsDone() && !operation->Succeeded()) {
        throw std::runtime_error(operation->error());
    }
    // A cancelled operation need not count as done, so both states have to end the loop.
    while (!operation->IsDone() && !operation->IsCancelled()) {
        co_await engine::NextFrame{};
    }
    // From here on the player pointer is not used, since the object may have been destroyed during
    // the wait.
    if (operation->IsCancelled() || epoch != sceneLoaderEpoch) {
        co_return;
    }
    if (!operation->Succeeded()) {
        throw std::runtime_error(operation->error());
    }
    engine::SceneManager& scenes = engine::Scenes::Get();
    // The new scene is made active before the old one is unloaded, so the unloaded scene is no
    // longer the active one.
    scenes.SetActiveScene(scenes.GetSceneByName(sceneName));
    // Unloading goes by name. When the old and the new scene share one, the name could not tell
    // them apart, so nothing is unloaded.
    if (destroyOld && !previous.empty() && previous != sceneName) {
        scenes.UnloadSceneAsync(previous);
    }
}

}  // namespace

// --- life -------------------------------------------------------------------------------

void PlayerManager::Awake() {
    PlayerManager* existing = instance.Get();
    if (existing != nullptr && existing != this) {
        // The copy in a start scene loaded while the first one lives: it goes quietly.
        destroyed_ = true;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    // An object that is already the registered instance skips this and keeps the subscriptions it
    // has.
    if (existing == nullptr) {
        instance = this;
        SubscribeEvents();
    }
    // Reached by the surviving player only. SendFormPost and SendGet put this address before the
    // script name, so it has to be set before the first request.
    RequestAddress = ServerSettings::Current().RequestAddress;
}

void PlayerManager::OnEnable() {
    // The creation's own routine: it needs the component enabled, which follows Awake.
    if (!destroyed_ && !creationStarted_) {
        // A component can be enabled more than once; the flag keeps the creation to a single run.
        creationStarted_ = true;
        engine::StartCoroutine(*this, CreationRoutine());
    }
}

// Runs once per player: device id and settings first, then the tracking step, then the social and
// sign-in components. The log is switched off last, so the messages of the earlier steps still
// appear.
engine::Routine PlayerManager::CreationRoutine() {
    engine::Log::Info("PlayerManager created");
    deviceID = DeviceId();
    freeDiscipline = engine::Settings().GetInt("FreeDiscipline", 1);
    // A stored 0 is replaced by 1 and written back, so the next start reads 1. A missing setting
    // gives 1 as well, through the default above, but is not written.
    if (freeDiscipline == 0) {
        freeDiscipline = 1;
        engine::Settings().SetInt("FreeDiscipline", 1);
    }
    if (!FacebookInit) {
        FacebookInit = GetComponent<FacebookSDKinit>();
    }
    CheckAppTrackingTransparency();
    if (!attFlowFinished) {
        co_await engine::WaitUntil([this] { return attFlowFinished; });
    }
    engine::Log::Info("ATT done. Continue");
    // Both components are optional, and a missing one is passed over without stopping the
    // start-up.
    if (FacebookSDKinit* social = FacebookInit.Get()) {
        social->Init();
    }
    if (GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get()) {
        signIn->Init();
    }
    // From here on only the remote error log reports.
    engine::Log::SetEnabled(false);
}

void PlayerManager::Start() {
    // The duplicate marked in Awake must not be kept across scenes or load a second backup track.
    if (destroyed_) {
        return;
    }
    // Kept across scene changes. Done here, once the start scene has finished waking:
    // moving an object out of a scene while that scene wakes its objects is not safe.
    if (gameObject().parent() == nullptr) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
    UpdateMusicSettings();
    UpdateSFXSettings();
    CreateBackupTrack();
}

// A duplicate finds another live player in instance and skips the unsubscribing, as it subscribed
// nothing in Awake. The null case covers a handle that no longer resolves while its own object is
// being destroyed.
void PlayerManager::OnDestroy() {
    if (instance.Get() == this || instance.Get() == nullptr) {
        UnsubscribeEvents();
    }
    trackingEvents_.Clear();
    destroyed_ = true;
}

void PlayerManager::CreateBackupTrack() {
    std::shared_ptr<engine::AssetLoad> load = engine::Assets::LoadTrackAsync("Assets/Tracks/1_0_Individual.json");
    // The lambda captures nothing and takes self and the load as parameters. Parameters are copied
    // into the coroutine's frame, while captures would live in the temporary closure, which is
    // gone before the wait ends.
    engine::StartCoroutine(*this,
                           [](PlayerManager* self, std::shared_ptr<engine::AssetLoad> pending) -> engine::Routine {
                               co_await engine::WaitFor(pending);
                               if (pending->Succeeded()) {
                                   self->backupTrack = pending;  // a failed load stays unreported
                               }
                           }(this, std::move(load)));
}

// --- events and the start-up gate ----------------------------------------------------------

void PlayerManager::SubscribeEvents() {
    // Clearing first makes a repeated call harmless: otherwise the handlers would be attached
    // twice.
    UnsubscribeEvents();
    // The seven load signals are tied to fixed flag numbers. A signal without its handler here
    // would leave its flag unset and the gate closed.
    events_.Add(MyUIEvents::OnLocalizationLoad, this, [this] { Load0(); });
    events_.Add(MyUIEvents::OnEquipmentLoad, this, [this] { Load1(); });
    events_.Add(MyUIEvents::OnChallangeLoad, this, [this] { Load2(); });
    events_.Add(MyUIEvents::OnShopLoad, this, [this] { Load3(); });
    events_.Add(MyUIEvents::OnBoxesLoad, this, [this] { Load4(); });
    events_.Add(MyUIEvents::OnStagesLoad, this, [this] { Load5(); });
    events_.Add(MyUIEvents::OnColorsLoad, this, [this] { Load6(); });
    events_.Add(MyUIEvents::PlsRateUs, this, [this] { RequestUserReview(); });
    // Not bound to the player object: the upgrade count follows every card download.
    events_.Add(MyUIEvents::OnEquipmentLoad, [] {
        // The copied shared pointer keeps this catalogue alive during the call, even if a newer
        // one replaces the instance meanwhile.
        if (const auto catalogue = AllEquipmentData::instance) {
            catalogue->GetUpgradesAvailable();
        }
    });
}

// Drops everything added in SubscribeEvents, including the upgrade count that is not bound to the
// player.
void PlayerManager::UnsubscribeEvents() { events_.Clear(); }

// The numbers 0 to 6 are positions in InitialLoadChecks. A signal that comes again sets the same
// flag and changes nothing in the count.
void PlayerManager::Load0() { SetGateFlag(0); }
void PlayerManager::Load1() { SetGateFlag(1); }
void PlayerManager::Load2() { SetGateFlag(2); }
void PlayerManager::Load3() { SetGateFlag(3); }
void PlayerManager::Load4() { SetGateFlag(4); }
void PlayerManager::Load5() { SetGateFlag(5); }
void PlayerManager::Load6() { SetGateFlag(6); }

// Counts afresh instead of keeping a running total, so a repeated signal cannot push the number
// past the flags really set.
int PlayerManager::GateFlagsSet() const {
    return static_cast<int>(std::count(InitialLoadChecks.begin(), InitialLoadChecks.end(), true));
}

// Flags may arrive in any order; whichever comes last opens the home scene. The register screen is
// optional, and without it only the loading bar is left out.
void PlayerManager::SetGateFlag(int flag) {
    InitialLoadChecks[static_cast<std::size_t>(flag)] = true;
    const int count = GateFlagsSet();
    if (RegisterScreen* screen = RS.Get()) {
        // The casts matter: as an integer division the quotient would stay 0 until the last flag
        // is set.
        screen->UpdateLoadingBar(static_cast<float>(count) / static_cast<float>(kGateFlags));
    }
    // Later refreshes raise the same signals while the flags are still set. The scene test keeps
    // them from loading Homescreen again in the middle of the game; only the start scene and the
    // tutorial lead there.
    if (count == kGateFlags && (ActiveSceneBuildIndex() == 0 || ActiveSceneName() == "tutorial_scene_1")) {
        MyLoadScene("Homescreen", true);
    }
}

void PlayerManager::StartInitialLoad() {
    if (InitialLoadRunning()) {
        // The second starter of the road (the cloud check, the sign-in): the run under way
        // and what it started give way, so one run reaches the gate.
        engine::Log::Info("initial load restarted");
        // The main routine is stopped before its helpers, so it cannot start another one while
        // they are being stopped.
        engine::StopCoroutine(initialLoad_);
        StopRoad();
    }
    // Handles left from an earlier, finished run are dropped, so the list belongs to the run
    // started next.
    roadRoutines_.clear();
    initialLoad_ = engine::StartCoroutine(*this, InitialLoad());
}

// The handle is empty before the first run, so it is tested before it is asked.
bool PlayerManager::InitialLoadRunning() const { return initialLoad_ && initialLoad_.IsRunning(); }

// Starts a routine and, while the initial load runs, remembers it so that a restarted load can
// stop it through StopRoad.
void PlayerManager::StartRoadRoutine(engine::Routine routine) {
    engine::RoutineHandle handle = engine::StartCoroutine(*this, std::move(routine));
    if (InitialLoadRunning()) {
        // Finished handles are removed before the new one is added, which keeps the list to
        // routines that can still be stopped.
        std::erase_if(roadRoutines_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
        roadRoutines_.push_back(handle);
    }
}

void PlayerManager::StopRoad() {
    for (const engine::RoutineHandle& handle : roadRoutines_) {
        if (handle.IsRunning()) {
            engine::StopCoroutine(handle);
        }
    }
    roadRoutines_.clear();
}

// --- request convention --------------------------------------------------------------------

engine::WebForm& PlayerManager::AddMultiLoginInfo(engine::WebForm& form) const {
    // The keys are sent exactly as spelled here, so another spelling changes what the scripts
    // receive.
    form.AddField("deviceID", deviceID);
    form.AddField("gloabalFirebaseID", firebaseID);
    return form;
}

bool PlayerManager::IsMultiLoginReply(const std::string& serverResponse) {
    // Searching backwards from position 0 tests the start of the text only: a prefix further
    // inside does not count, and a long reply is not scanned.
    return serverResponse.rfind(kMultiLoginPrefix, 0) == 0;
}

// Does nothing for other replies, so it can be called with whatever text arrived.
void PlayerManager::CheckResponseForMultiLogin(const std::string& serverResponse) {
    if (!IsMultiLoginReply(serverResponse)) {
        return;
    }
    engine::GameObject* window = InactivityWindow.Get();
    // With no window to block the game, the only answer left is to quit. The platform and the
    // runtime are both asked, as either may be absent.
    if (window == nullptr) {
        engine::Log::Info("Multi-login detected with no reload window: quitting");
        engine::Platform& platform = engine::Platform::Current();
        if (platform.appLifetime) {
            platform.appLifetime->Quit();
        }
        if (engine::Runtime* runtime = engine::Runtime::Current()) {
            runtime->RequestQuit();
        }
        return;
    }
    // A window already open keeps its present text. If the inactivity text is showing, the
    // multi-login text does not replace it.
    if (window->activeSelf()) {
        return;
    }
    window->SetActive(true);
    if (engine::Label* label = InactivityText.Get()) {
        label->SetText(kMultiLoginText);
    }
}

// The address and the script name are joined with nothing between them, so RequestAddress has to
// bring its own closing separator. The request is already sent on return; callers only wait for
// it.
std::shared_ptr<engine::WebRequest> PlayerManager::SendFormPost(const std::string& script,
                                                                const engine::WebForm& form) const {
    auto request = engine::WebRequest::Post(RequestAddress + script, form);
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    return request;
}

// The same as the form post, but with no form: neither user id, device id nor sign-in id goes
// along.
std::shared_ptr<engine::WebRequest> PlayerManager::SendGet(const std::string& name) const {
    auto request = engine::WebRequest::Get(RequestAddress + name);
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    return request;
}

// Reads userID at the moment of the call. Forms built before a profile has been taken over carry
// the old id, which is why InitialLoad starts the catalogue downloads after step 5.
engine::WebForm PlayerManager::UserForm() const {
    engine::WebForm form;
    form.AddField("userID", userID);
    AddMultiLoginInfo(form);
    return form;
}

// Gives the reply's text, or nothing after a failed request or a multi-login reply. In both empty
// cases the message has been dealt with here, so the caller only has to stop.
engine::Task<std::optional<std::string>> PlayerManager::Fetch(ServerCall call) {
    // A call with a form becomes a POST, one without becomes a GET.
    auto request = call.form ? SendFormPost(call.script, *call.form) : SendGet(call.script);
    co_await engine::WaitFor(request);
    if (request->Failed()) {
        // No reply, or an error page: its body is never read as data.
        if (call.showPanel) {
            ErrorMessage::Show(request->error);
        } else {
            engine::Log::Error(call.script + ": " + request->error);
        }
        co_return std::nullopt;
    }
    if (call.logReply) {
        engine::Log::Info(RedactForLog(request->text));
    }
    // Calls that switch this test off get such a reply handed over as ordinary text.
    if (call.multiLoginTest && IsMultiLoginReply(request->text)) {
        CheckResponseForMultiLogin(request->text);
        co_return std::nullopt;
    }
    co_return std::move(request->text);
}

std::string PlayerManager::UnreadableReplyText(const std::string& script) {
    return "The server's reply to " + script + " could not be read.";
}

// The reason goes to the log in any case, while the panel names just the script and appears only
// on request.
void PlayerManager::ReplyUnreadable(const std::string& script, const std::string& reason, bool showPanel) {
    engine::Log::Error(script + ": the reply could not be read: " + reason);
    if (showPanel) {
        ErrorMessage::Show(UnreadableReplyText(script));
    }
}

// Judges a reply by its first character that is not blank: "\r\n<html>" is refused because of '<'.
// An accepted text is returned whole, so "Success\n" keeps its line break.
std::optional<std::string> PlayerManager::ReadWords(const std::string& text, std::string& error) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        error = "empty";
        return std::nullopt;
    }
    const char c = text[first];
    if (c == '<' || c == '{' || c == '[') {
        error = "a document, not a reply of words";
        return std::nullopt;
    }
    return text;
}

// Fetches a record, lets finish adjust or refuse it, publishes it and then raises the signal. The
// call and finish are taken by value because they must last through the wait; instance and loaded
// are references and have to outlive it.
template <class Record>
engine::Task<void> PlayerManager::DownloadCatalogue(ServerCall call, std::shared_ptr<Record>& instance,
                                                    engine::Signal<>& loaded, std::function<bool(Record&)> finish) {
    std::shared_ptr<Record> record = co_await FetchRecord<Record>(std::move(call));
    if (!record || (finish && !finish(*record))) {
        co_return;  // not arrived: the previous record stays and nothing is announced
    }
    // Publishing comes before the signal because handlers read the record through instance, as the
    // upgrade count in SubscribeEvents does.
    instance = std::move(record);
    // Nothing follows the signal, so a handler may load another scene or end the player.
    loaded.Invoke();
}

// Builds a file name from a language code of one to eight ASCII letters: "de" gives
// "localization-DE.json". An empty code, a longer one or one such as "pt_BR", with its underscore,
// falls back to "localization-EN.json".
std::string PlayerManager::LocalizationFileName(const std::string& languageCode) {
    const bool valid = !languageCode.empty() && languageCode.size() <= 8 &&
                       std::all_of(languageCode.begin(), languageCode.end(),
                                   [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    std::string code = valid ? languageCode : std::string("en");
    for (char& c : code) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "localization-" + code + ".json";
}

std::string PlayerManager::RedactForLog(const std::string& replyText) { return LogRedaction::ForLog(replyText); }

// Copies and returns just the ServerProfile part, so flags, routines and the scene load of the
// player stay out of it. The caller decides whether to take the result over; on refusal error
// holds the reason.
std::optional<ServerProfile> PlayerManager::ReadProfileReply(const std::string& text, std::string& error) const {
    // Read into a copy: a reply that is not a player's profile must change nothing.
    ServerProfile profile = *this;
    engine::JsonStatus status = engine::JsonFields::Overwrite(profile, text);
    if (status.Failed()) {
        error = "getPlayerProfile.php: the reply could not be read: " + status.error;
        return std::nullopt;
    }
    if (!status.applied) {
        error = "getPlayerProfile.php: the reply was empty";
        return std::nullopt;
    }
    // A reply can be well-formed and still describe nobody; ids start at 1 here, so 0 and negative
    // numbers are refused.
    if (profile.userID <= 0) {
        error = "getPlayerProfile.php: the reply names no player";
        return std::nullopt;
    }
    // Clamping comes last, so the id test above sees the value as it was read.
    ProfileBounds::Clamp(profile);
    return profile;
}

// Raises the profile signals in a fixed order: profile, first profile if asked for, then
// resources.
void PlayerManager::FinishProfileLoad(bool firstLoad) {
    // A handler may destroy the player. The handle is tested before each further step, as members
    // such as askForTeamRefresh must not be touched afterwards.
    const engine::Handle<PlayerManager> self(this);
    MyUIEvents::OnProfileLoad.Invoke();
    if (firstLoad && self) {
        MyUIEvents::OnFirstProfileLoad.Invoke();
    }
    if (self) {
        MyUIEvents::OnResourceChange.Invoke();
    }
    if (self && askForTeamRefresh) {
        if (TeamPageHooks* page = TeamPageLink::Get()) {
            page->SetRefresh();
        }
        askForTeamRefresh = false;
    }
}

// --- the initial load ------------------------------------------------------------------------

std::vector<std::string> PlayerManager::ReadVersionList(const std::string& reply) {
    // The reply "1.0;1.1;1.2\n" becomes "1.0", "1.1" and "1.2"; without the trimming the last one
    // would never equal an app version.
    std::vector<std::string> versions = SplitAt(reply, ';');
    for (std::string& offered : versions) {
        offered = Trimmed(offered);  // a trailing line break is no part of a version
    }
    return versions;
}

// With version "1.0" and the list "0.9", "1.1", "1.2" the second line reads "Supported version(s):
// 1.1 1.2 ". A list of one entry leaves it without any version.
std::string PlayerManager::VersionMismatchText(const std::string& version, const std::vector<std::string>& versions) {
    // The first version takes part in the match but is not listed.
    std::string text = "Your version: " + version + "\nSupported version(s): ";
    for (std::size_t i = 1; i < versions.size(); ++i) {
        text += versions[i] + " ";
    }
    return text;
}

// The whole start-up as one routine. Steps 1 to 5 run one after another, since each depends on the
// earlier ones having succeeded; the catalogues at the end run side by side.
engine::Routine PlayerManager::InitialLoad() {
    // Step 1: the version check, three tries.
    std::string lastError;
    bool answered = false;
    for (double wait : kTryWaits) {
        engine::Log::Info("check version");
        engine::WebForm form;
        AddMultiLoginInfo(form);
        // Sent directly and not through Fetch, because a failed try has to stay silent until the
        // last one, and its error is kept for the panel.
        auto request = SendFormPost("checkVersion_android.php", form);
        co_await engine::WaitFor(request);
        if (request->Failed()) {
            lastError = request->error;
            co_await engine::WaitSeconds(wait);
            continue;
        }
        supportedVersions = ReadVersionList(request->text);
        answered = true;
        break;
    }
    if (!answered) {
        // The road stops here; the panel's Reload is the way out.
        ErrorMessage::Show(lastError);
        co_return;
    }
    const std::string version = AppVersion();
    // Holds a value here, since the road without an answer has already returned.
    const std::vector<std::string>& versions = *supportedVersions;
    // Versions are compared as whole texts: "1.2" does not match "1.2.0", and a higher number is
    // not accepted for being newer.
    if (std::find(versions.begin(), versions.end(), version) == versions.end()) {
        const std::string text = VersionMismatchText(version, versions);
        const std::string active = ActiveSceneName();
        // The text goes to whichever of the two start-up screens is active, and the road ends
        // there without a profile.
        if (active == "tutorial_scene_1") {
            if (TutorialManagerHooks* tutorial = TutorialManagerLink::Get()) {
                tutorial->ShowVersionMismatch(text);
            }
        } else if (active == "Registration") {
            if (RegisterScreen* screen = RegisterScreen::instance.Get()) {
                screen->ShowVersionMismatch(text);
            }
        }
        co_return;
    }

    // Steps 2 to 4. Each failed request shows the panel and the road stops there, in
    // sight: going on would carry a missing record into the game.
    deviceID = DeviceId();
    if (!firebaseID.empty() && firebaseID != "0") {
        engine::WebForm form;
        form.AddField("firebaseID", firebaseID);
        form.AddField("deviceID", deviceID);
        ServerCall call{.script = "setActiveDeviceID.php", .form = std::move(form), .multiLoginTest = false};
        // Only the arrival of a reply counts; its text is not read.
        if (!co_await Fetch(std::move(call))) {
            co_return;
        }
    }

    engine::Log::Info("location");
    ServerCall countryCall{.script = "what.php", .multiLoginTest = false};
    std::optional<std::string> country = co_await Fetch(std::move(countryCall));
    if (!country) {
        co_return;
    }
    countryName = std::move(*country);

    engine::Log::Info("previews");
    ServerCall previewsCall{.script = "getBoxesPreviews.php", .multiLoginTest = false};
    std::shared_ptr<BoxPreviewDatabase> previews = co_await FetchRecord<BoxPreviewDatabase>(std::move(previewsCall));
    if (!previews) {
        co_return;
    }
    // Clamped before publishing, so readers of the instance meet values already within bounds.
    CatalogueBounds::Clamp(*previews);
    BoxPreviewDatabase::instance = std::move(previews);

    // Step 5: the profile, three tries. A reply that is no player's profile fails the try
    // like a dropped connection.
    std::string text;
    bool received = false;
    for (double wait : kTryWaits) {
        engine::Log::Info("profile");
        engine::WebForm form;
        form.AddField("firebaseID", firebaseID);
        form.AddField("deviceID", deviceID);
        form.AddField("device", "Android");
        form.AddField("initial", 1);
        form.AddField("os", "Android");
        AddMultiLoginInfo(form);
        auto request = SendFormPost("getPlayerProfile.php", form);
        co_await engine::WaitFor(request);
        if (request->Failed()) {
            lastError = request->error;
            co_await engine::WaitSeconds(wait);
            continue;
        }
        text = request->text;
        engine::Log::Info(RedactForLog(text));
        // Tested before the text is read as a profile; otherwise it would count as an unreadable
        // reply and use up the tries. Trying again would not help, so the road ends.
        if (IsMultiLoginReply(text)) {
            CheckResponseForMultiLogin(text);
            co_return;
        }
        // The whole text has to equal the new-player reply. No profile is taken over in that case.
        if (text == kNewPlayerReply) {
            received = true;
            break;
        }
        // A refusal fills lastError just as a failed request does, so the panel shows the reason
        // of the last try whichever kind it was.
        std::optional<ServerProfile> profile = ReadProfileReply(text, lastError);
        if (!profile) {
            engine::Log::Error(lastError);
            co_await engine::WaitSeconds(wait);
            continue;
        }
        // Assigns the profile part alone; the rest of the player object keeps its state.
        static_cast<ServerProfile&>(*this) = std::move(*profile);
        received = true;
        break;
    }
    if (!received) {
        ErrorMessage::Show(lastError);
        co_return;
    }
    const engine::Handle<PlayerManager> self(this);

    if (text == kNewPlayerReply) {
        // A new player with no tutorial running is sent into it. If the tutorial is already there,
        // the next stop is the registration, unless that scene is active.
        if (TutorialManagerLink::Get() == nullptr) {
            TutorialStep = 0;
            ServerCall againCall{.script = "getBoxesPreviews.php", .multiLoginTest = false};
            std::shared_ptr<BoxPreviewDatabase> again = co_await FetchRecord<BoxPreviewDatabase>(std::move(againCall));
            if (!again) {
                co_return;
            }
            CatalogueBounds::Clamp(*again);
            BoxPreviewDatabase::instance = std::move(again);
            StartRoadRoutine(DownloadEquipmentInfo());
            if (EquipmentColors* colors = EquipmentColors::instance.Get()) {
                colors->LoadEquipmentColors();
            }
            if (LocalizationManager* localization = LocalizationManager::instance.Get()) {
                localization->Reload(LocalizationFileName(language));
            }
            // Only the texts hold up the tutorial; the equipment and the colours may still be on
            // their way when its scene is loaded. The state is looked at once a second.
            while (!LocalizationReady()) {
                co_await engine::WaitSeconds(1.0);
            }
            LoadScene("tutorial_scene_1");
        } else if (ActiveSceneName() != "Registration") {
            LoadScene("Registration");
        }
    } else if (ban) {
        // A banned player gets no catalogues, so the gate is not fed from here. The handler may
        // end the player object, hence the test after it.
        MyUIEvents::BanDetected.Invoke();
        if (!self) {
            co_return;
        }
    } else {
        // None of these is awaited, so their order of arrival is open. Stages, equipment,
        // challenge, shop and boxes each set a gate flag through their signal; the sign-in id and
        // the rankings do not and cannot hold up Homescreen.
        StartRoadRoutine(SetFirebaseIDIE());
        StartRoadRoutine(GetStagesIE());
        StartRoadRoutine(GetRankingsIE());
        StartRoadRoutine(DownloadEquipmentInfo());
        engine::Log::Info("getting challange box");
        StartRoadRoutine(GetChallangeBoxIE());
        engine::Log::Info("getting shop data");
        StartRoadRoutine(GetShopDataIE());
        if (EquipmentColors* colors = EquipmentColors::instance.Get()) {
            colors->LoadEquipmentColors();
        }
        StartRoadRoutine(getBoxesInfo());
        if (LocalizationManager* localization = LocalizationManager::instance.Get()) {
            localization->Reload(LocalizationFileName(language));
        }
        while (!LocalizationReady()) {
            co_await engine::WaitSeconds(1.0);
        }
    }

    // Step 6: the end.
    engine::Log::Info("all done ? ");
    // Passing true also raises OnFirstProfileLoad, which a later refresh does not do.
    FinishProfileLoad(true);
}

// --- downloads -------------------------------------------------------------------------------

void PlayerManager::getProfile(bool everything) { engine::StartCoroutine(*this, requestPlayerData(everything)); }

// A refresh in the running game with a single try. It sends initial as 0 where the start-up sends
// 1, and with everything set it also downloads the catalogues again.
engine::Routine PlayerManager::requestPlayerData(bool everything) {
    engine::WebForm form;
    form.AddField("firebaseID", firebaseID);
    form.AddField("deviceID", deviceID);
    form.AddField("device", "Android");
    form.AddField("initial", 0);
    form.AddField("os", "Android");
    AddMultiLoginInfo(form);
    ServerCall call{.script = "getPlayerProfile.php", .form = std::move(form), .logReply = true};
    std::optional<std::string> reply = co_await Fetch(std::move(call));
    if (!reply) {
        co_return;
    }
    const std::string text = std::move(*reply);
    if (text == kNewPlayerReply) {
        if (TutorialManagerLink::Get() == nullptr) {
            ServerCall previewsCall{.script = "getBoxesPreviews.php", .multiLoginTest = false};
            std::shared_ptr<BoxPreviewDatabase> previews =
                co_await FetchRecord<BoxPreviewDatabase>(std::move(previewsCall));
            if (!previews) {
                co_return;
            }
            CatalogueBounds::Clamp(*previews);
            BoxPreviewDatabase::instance = std::move(previews);
            UpdateEquipmentInfo();
            LocalizationManager* localization = LocalizationManager::instance.Get();
            // Texts already loaded are kept, whereas InitialLoad asks for a reload in any case.
            if (localization != nullptr && !localization->isReady) {
                localization->LoadLocalizedText(LocalizationFileName(language));
            }
            while (!LocalizationReady()) {
                co_await engine::WaitSeconds(1.0);
            }
            LoadScene("tutorial_scene_1");
        } else if (ActiveSceneName() != "Registration") {
            LoadScene("Registration");
        }
    } else {
        std::string error;
        std::optional<ServerProfile> profile = ReadProfileReply(text, error);
        if (!profile) {
            engine::Log::Error(error);
            // ReadProfileReply gives nothing for both kinds of failure, so the text is read again
            // into a scratch copy to tell them apart. A readable reply with userID 0 restarts the
            // app; one that cannot be read only shows the panel.
            ServerProfile read = *this;
            if (engine::JsonFields::Overwrite(read, text).applied && read.userID <= 0) {
                // A readable profile without a player id: the Reload ends this player object.
                RestartApp();
            } else {
                ErrorMessage::Show(UnreadableReplyText("getPlayerProfile.php"));
            }
            // Skips FinishProfileLoad: no new profile was taken over, and after a restart the
            // player is about to go.
            co_return;
        }
        static_cast<ServerProfile&>(*this) = std::move(*profile);
        // Follows the assignment above, so the forms carry the new userID and the shop is fitted
        // to the new level.
        if (everything) {
            UpdateEquipmentInfo();
            GetChallangeBox();
            GetShopData();
            UpdateBoxesInfo();
            GetStages();
        }
    }
    FinishProfileLoad(false);
}

void PlayerManager::UpdateEquipmentInfo() { engine::StartCoroutine(*this, DownloadEquipmentInfo()); }

engine::Routine PlayerManager::DownloadEquipmentInfo() {
    engine::Log::Info("getting equip info");
    ServerCall call{.script = "getEquipment.php", .form = UserForm()};
    std::function<bool(AllEquipmentData&)> finish = [this](AllEquipmentData& catalogue) {
        // The loadout totals of the new catalogue, before anyone hears of it.
        catalogue.GetLoadoutAttributes(1);
        // Discipline numbers serve directly as indexes, so entries 1 to 4 of row 1 are written and
        // entry 0 is left alone.
        for (int discipline = 1; discipline <= 4; ++discipline) {
            LoadoutPowers[1][static_cast<std::size_t>(discipline)] = catalogue.GetLoadoutPower(1, discipline);
        }
        return true;
    };
    co_await DownloadCatalogue<AllEquipmentData>(std::move(call), AllEquipmentData::instance,
                                                 MyUIEvents::OnEquipmentLoad, std::move(finish));
}

void PlayerManager::UpdateBiathlonAttributes() {
    // Does nothing until the first equipment catalogue has arrived.
    if (const auto catalogue = AllEquipmentData::instance) {
        catalogue->GetLoadoutAttributes(1);
    }
}

// Copies ids 1 to 11 from row 1 of the sport attributes: id 3, for example, takes
// CurrentSportAttributes[1][3]. Column 0 is not read.
void PlayerManager::CopyIndividualAttributes() {
    for (int id = 1; id <= 11; ++id) {
        UserAttributes.SetById(id, CurrentSportAttributes[1][static_cast<std::size_t>(id)]);
    }
}

void PlayerManager::GetChallangeBox() {
    engine::Log::Info("getting challange box");
    engine::StartCoroutine(*this, GetChallangeBoxIE());
}

// Without a finish step the record is published just as it was read.
engine::Routine PlayerManager::GetChallangeBoxIE() {
    ServerCall call{.script = "getCurrentChallange.php", .form = UserForm()};
    co_await DownloadCatalogue<ChallangeBox>(std::move(call), ChallangeBox::instance, MyUIEvents::OnChallangeLoad);
}

void PlayerManager::GetShopData() {
    engine::Log::Info("getting shop data");
    engine::StartCoroutine(*this, GetShopDataIE());
}

engine::Routine PlayerManager::GetShopDataIE() {
    ServerCall call{.script = "getShopData.php", .form = UserForm(), .logReply = true};
    std::function<bool(ShopData&)> finish = [this](ShopData& shop) {
        // Returning false refuses the whole shop: the previous one stays, OnShopLoad is not
        // raised, and during the start-up the gate stays closed.
        if (!shop.ParseResetTime()) {
            engine::Log::Error("The shop reset time could not be read: " + shop.ResetTime);
            ErrorMessage::Show(UnreadableReplyText("getShopData.php"));
            return false;
        }
        // Uses the level of the loaded profile, so the profile has to be taken over before the
        // shop is downloaded.
        shop.UpdatePerLevelItems(level);
        return true;
    };
    co_await DownloadCatalogue<ShopData>(std::move(call), ShopData::instance, MyUIEvents::OnShopLoad,
                                         std::move(finish));
}

void PlayerManager::UpdateBoxesInfo() { engine::StartCoroutine(*this, getBoxesInfo()); }

engine::Routine PlayerManager::getBoxesInfo() {
    engine::Log::Info("getting boxes info");
    ServerCall call{.script = "getPlayerBoxes.php", .form = UserForm()};
    std::function<bool(AllBoxData&)> finish = [](AllBoxData& boxes) {
        // Clamping inside finish means that OnBoxesLoad handlers meet bounded values.
        CatalogueBounds::Clamp(boxes);
        return true;
    };
    co_await DownloadCatalogue<AllBoxData>(std::move(call), AllBoxData::instance, MyUIEvents::OnBoxesLoad,
                                           std::move(finish));
}

void PlayerManager::GetStages() { engine::StartCoroutine(*this, GetStagesIE()); }

engine::Routine PlayerManager::GetStagesIE() {
    engine::Log::Info("getting stages");
    // OnStagesLoad may set the last gate flag or otherwise end in a handler that destroys the
    // player, and the recap request below needs its members.
    const engine::Handle<PlayerManager> self(this);
    ServerCall call{.script = "getStageRewards.php", .form = UserForm(), .multiLoginTest = false};
    std::function<bool(StageProgress&)> finish = [this](StageProgress& stages) {
        CatalogueBounds::Clamp(stages);
        // Set ahead of the signal, so handlers of OnStagesLoad already find it true.
        StagesLoaded = true;
        return true;
    };
    co_await DownloadCatalogue<StageProgress>(std::move(call), StageProgress::instance, MyUIEvents::OnStagesLoad,
                                              std::move(finish));
    if (!self) {
        co_return;
    }
    // The season recap: an empty reply is a valid answer (no recap), and failures are only logged.
    ServerCall recapCall{
        .script = "getSeasonRecap.php", .form = UserForm(), .multiLoginTest = false, .showPanel = false};
    std::optional<std::string> recap = co_await Fetch(std::move(recapCall));
    // On a failure or an empty reply the recap from before is left as it was.
    if (!recap || recap->empty()) {
        co_return;
    }
    engine::JsonResult<SeasonRecap> read = engine::JsonFields::Read<SeasonRecap>(*recap);
    if (read.Failed()) {
        engine::Log::Error("The season recap could not be read: " + read.error);
    } else if (read.value) {
        UserSeasonRecap = std::move(*read.value);
    }
}

engine::Routine PlayerManager::GetRankingsIE() {
    engine::Log::Info("getting rankings");
    engine::WebForm form;
    form.AddField("userID", userID);
    // The nationality comes from the profile, so this download has to follow the profile load.
    form.AddField("nationality", nationality);
    AddMultiLoginInfo(form);
    ServerCall call{.script = "getNationRanking.php", .form = std::move(form), .multiLoginTest = false};
    co_await DownloadCatalogue<RankingData>(std::move(call), RankingData::instance, MyUIEvents::OnRankingsLoad);
}

void PlayerManager::GetUserProfile(int otherUserID) {
    if (otherUserID > 0) {
        engine::StartCoroutine(*this, GetUserProfileIE(otherUserID));
    }
}

engine::Routine PlayerManager::GetUserProfileIE(int otherUserID) {
    // Repeats the test of GetUserProfile for a routine that is started directly.
    if (otherUserID <= 0) {
        co_return;
    }
    engine::WebForm form;
    // This is the id of the player looked up, so UserForm cannot be used; the login fields added
    // next still belong to this player.
    form.AddField("userID", otherUserID);
    AddMultiLoginInfo(form);
    ServerCall call{.script = "getUserProfile.php", .form = std::move(form), .multiLoginTest = false};
    std::shared_ptr<RankingUserData> profile = co_await FetchRecord<RankingUserData>(std::move(call));
    if (!profile) {
        // The panel says why; the window opened for the profile gives the screen back.
        if (ProfileWindowHooks* window = ProfileWindowLink::Get()) {
            window->ProfileNotDownloaded();
        }
        co_return;
    }
    // Stored even when no window is open. The window link is read after the wait, because the
    // window may have closed while the request ran.
    DownloadedProfile = std::move(*profile);
    if (ProfileWindowHooks* window = ProfileWindowLink::Get()) {
        window->ShowProfile(*DownloadedProfile);
    }
}

void PlayerManager::SetFirebaseID() { engine::StartCoroutine(*this, SetFirebaseIDIE()); }

engine::Routine PlayerManager::SetFirebaseIDIE() {
    const std::string signInId = SignInId();
    if (signInId.empty() || signInId == "0") {
        // Sending "0" would overwrite the player's sign-in id on the server.
        co_return;
    }
    engine::Log::Info(std::to_string(userID));
    engine::WebForm form;
    form.AddField("userID", userID);
    form.AddField("firebaseID", signInId);
    AddMultiLoginInfo(form);
    ServerCall call{.script = "setFirebaseID.php", .form = std::move(form), .multiLoginTest = false};
    std::optional<std::string> reply = co_await Fetch(std::move(call));
    // The reply must match this text exactly; one extra character counts as failure. The outcome
    // is only logged and nothing is tried again.
    if (!reply || *reply != "Success! SetFirebaseID") {
        engine::Log::Info("SetFirebaseID FAIL !!!");
    }
}

// --- scenes, inactivity, reload ----------------------------------------------------------------

std::shared_ptr<engine::TaskResult<void>> PlayerManager::MyLoadScene(const std::string& sceneToLoad, bool destroyOld) {
    return engine::RunTask(LoadSceneAdditive(sceneToLoad, destroyOld));
}

// Replaces the loaded scenes. It does not set LoadingProcess, so the test for a running load in
// LoadSceneAdditive does not see it.
void PlayerManager::LoadScene(const std::string& sceneName) {
    engine::Scenes::Get().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}

void PlayerManager::LoadSceneIndex(int index) {
    engine::Scenes::Get().LoadSceneAsync(index, engine::LoadSceneMode::Single);
}

// Ends this player and returns to the Registration scene. The order matters: signals are cut off
// first, then pending loads, then the error panel and the object go, and the new scene is asked
// for last.
void PlayerManager::RestartApp() {
    UnsubscribeEvents();
    inactivityTime = 0.0f;
    InitialLoadChecks.fill(false);
    // A load still pending from before must never make an old scene active over the new start scene.
    ++sceneLoaderEpoch;
    // Cancelling stops a running load, while the raised epoch covers one whose task has yet to
    // notice that it finished.
    if (LoadingProcess && !LoadingProcess->IsDone()) {
        engine::Scenes::Get().Cancel(LoadingProcess);
    }
    destroyed_ = true;
    // The error panel is kept across scene changes; it goes with the player object it reloads.
    ErrorMessage::DestroyRegistered();
    // This object has to be gone before the start scene's own player wakes, or Awake would take
    // that one for the duplicate.
    engine::GameObject::Destroy(&gameObject());
    engine::Scenes::Get().LoadSceneAsync("Registration", engine::LoadSceneMode::Single);
}

// Can be called on every physics step: with the window already open it returns without setting the
// text again.
void PlayerManager::ShowInactivityWindow(const char* text) {
    engine::GameObject* window = InactivityWindow.Get();
    if (window == nullptr) {
        // A shown error panel is the reload window of a road that stopped: it waits for
        // its Reload instead of being reloaded away every five minutes.
        if (!ErrorMessage::IsShown()) {
            RestartApp();
        }
        return;
    }
    if (window->activeSelf()) {
        return;
    }
    window->SetActive(true);
    if (engine::Label* label = InactivityText.Get()) {
        label->SetText(text);
    }
}

namespace {
// The race scene by the name it is registered under (RaceSceneBuilder::kSceneName).
constexpr const char* kRaceSceneName = "RaceScene";
}  // namespace

// Adds up the time without input. Any held input sets it back to zero, so the limit has to be
// reached in one unbroken stretch.
void PlayerManager::FixedUpdate() {
    if (engine::Input::anyHeld()) {
        inactivityTime = 0.0f;
    } else {
        inactivityTime += engine::Time::fixedDeltaTime();
    }
    if (inactivityTime < inactivityLimitFocused) {
        return;
    }
    // The tutorial scene is never timed out, and neither is a race: a reload in the middle of one
    // would throw the race away (and a tutorial race, the tutorial's progress, which lives in
    // memory only). The count goes on, so the screen the race returns to asks at once.
    const std::string active = ActiveSceneName();
    if (active == "tutorial_scene_1" || active == kRaceSceneName) {
        return;
    }
    ShowInactivityWindow(kInactivityTextFocused);
}

// Measures the stay in the background by real time, since FixedUpdate cannot be relied on to count
// there. Paused at 100 s and resumed at 130 s, the 30 s are compared with the limit.
void PlayerManager::OnApplicationPause(bool paused) {
    const double now = engine::Time::realtimeSinceStartup();
    if (paused) {
        unfocusTime = now;
        wentToBackground_ = true;
        return;
    }
    // A resume with no pause before it measures nothing: the app never left the foreground.
    if (!std::exchange(wentToBackground_, false)) {
        return;
    }
    if (now - unfocusTime > static_cast<double>(inactivityLimitUnfocused)) {
        ShowInactivityWindow(kInactivityTextUnfocused);
    }
}

// --- small services ------------------------------------------------------------------------------

void PlayerManager::UpdateMusicSettings() {
    // A missing setting counts as on, and a stored number other than 1 as off. The field is set
    // before the hook is called, so the music side can read the new value.
    Music = engine::Settings().GetInt("Music", 1) == 1;
    if (MusicHooks* music = MusicLink::Get()) {
        music->UpdateMusic();
    }
}

void PlayerManager::UpdateSFXSettings() { SFX = engine::Settings().GetInt("SFX", 1) == 1; }

void PlayerManager::CheckAppTrackingTransparency() {
    engine::Platform& platform = engine::Platform::Current();
    // A platform without a tracking prompt counts as undetermined; then neither consent nor
    // refusal is recorded.
    const engine::TrackingStatus status =
        platform.trackingPrompt ? platform.trackingPrompt->Status() : engine::TrackingStatus::NOT_DETERMINED;
    switch (status) {
    case engine::TrackingStatus::RESTRICTED:
    case engine::TrackingStatus::DENIED: Consent::DisallowTracking(); break;
    case engine::TrackingStatus::NOT_DETERMINED:
        if (platform.trackingPrompt) {
            // The handler is attached before the request, so an answer given at once is not
            // missed.
            trackingEvents_.Add(platform.trackingPrompt->completed, this,
                                [this](engine::TrackingStatus answered) { OnATTDialogDone(answered); });
            platform.trackingPrompt->Request();
        }
        break;
    case engine::TrackingStatus::AUTHORIZED: Consent::GiveConsent(false, false, 0, true); break;
    }
    engine::Log::Info(std::string("App Tracking Transparency status is: ") + engine::TrackingStatusName(status));
    attFlowFinished = true;
}

void PlayerManager::OnATTDialogDone(engine::TrackingStatus status) {
    engine::Log::Info(std::string("ATT dialog done, resulting status is: ") + engine::TrackingStatusName(status));
    engine::Platform& platform = engine::Platform::Current();
    // The status is asked for again and preferred to the one passed in, which serves only when
    // there is no prompt.
    const engine::TrackingStatus now = platform.trackingPrompt ? platform.trackingPrompt->Status() : status;
    switch (now) {
    case engine::TrackingStatus::RESTRICTED:
    case engine::TrackingStatus::DENIED: Consent::DisallowTracking(); break;
    case engine::TrackingStatus::AUTHORIZED: Consent::GiveConsent(false, false, 0, true); break;
    default: engine::Log::Error("App Tracking Transparency dialog finished but returned an unexpected status"); break;
    }
    // Set after an unexpected status too, so a wait for this flag comes to an end.
    attFlowFinished = true;
}

void PlayerManager::RequestUserReview() { engine::StartCoroutine(*this, RequestUserReviewIE()); }

// Asks for the review in two steps, as the launch needs the info that the first step returns. A
// platform without a review prompt or a failed first step ends it without a message.
engine::Routine PlayerManager::RequestUserReviewIE() {
    engine::Platform& platform = engine::Platform::Current();
    if (!platform.reviewPrompt) {
        co_return;
    }
    auto flow = platform.reviewPrompt->RequestReviewFlow();
    co_await engine::WaitFor(flow);
    const engine::ReviewFlowResult result = flow->Result();
    if (!result.Ok()) {
        co_return;
    }
    auto launch = engine::Platform::Current().reviewPrompt->LaunchReviewFlow(result.info);
    co_await engine::WaitFor(launch);
}

void PlayerManager::FirebaseLogEvent(const std::string& eventName) {
    engine::Platform& platform = engine::Platform::Current();
    // Without a cloud SDK the event is dropped.
    if (platform.cloudSdk) {
        platform.cloudSdk->LogEvent(eventName);
    }
}

// Only compares the price with the coins and diamonds of the loaded profile; no balance is
// changed.
bool PlayerManager::CanIBuyThis(float amount, const std::string& currency) const {
    return CanAfford(amount, currency, coins, diamonds);
}

void PlayerManager::GoToShop(int section) {
    // Set before the scene is asked for, so the shop can find its section when it opens. If Shop
    // is already active, only the number changes.
    GoToShopSection = section;
    if (ActiveSceneName() != "Shop") {
        MyLoadScene("Shop", true);
    }
}

void PlayerManager::GoToDiamondsShop() { GoToShop(5); }
void PlayerManager::GoToCoinsShop() { GoToShop(6); }
void PlayerManager::GoToSeasonPassShop() { GoToShop(7); }

// Bypasses Fetch, which would answer a failure with a panel or with another error in the log.
void PlayerManager::LogEngineError(const std::string& errorText) {
    engine::WebForm form;
    form.AddField("userID", userID);
    form.AddField("error_message", errorText);
    AddMultiLoginInfo(form);
    // The request is sent while the argument is built, before the routine starts. The routine
    // holds the shared pointer, so the request stays alive until it is finished.
    engine::StartCoroutine(*this, [](std::shared_ptr<engine::WebRequest> request) -> engine::Routine {
        co_await engine::WaitFor(request);  // the reply is not read and a failure shows nothing
    }(SendFormPost("logError.php", form)));
}

// Writes one log line per row, so a row of 1, 2, 3 appears as "1 2 3 ". It uses the engine log,
// which CreationRoutine switches off at its end.
void PlayerManager::PrintAttributes() const {
    for (const auto& row : CurrentSportAttributes) {
        std::string line;
        for (int value : row) {
            line += std::to_string(value) + " ";
        }
        engine::Log::Info(line);
    }
    engine::Log::Info("");
    engine::Log::Info("");
}
