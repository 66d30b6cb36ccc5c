#include "profile/player_manager.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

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
#include "profile/music_hooks.h"
#include "profile/my_ui_events.h"
#include "profile/profile_window_hooks.h"
#include "profile/register_screen.h"
#include "profile/remote_logger.h"
#include "profile/server_settings.h"
#include "profile/team_page_hooks.h"
#include "profile/tutorial_manager_hooks.h"

namespace {

constexpr double kTryWaits[3] = {2.0, 4.0, 6.0};

// Bumped by every Reload: a scene load started before it must not change scenes after it.
int sceneLoaderEpoch = 0;

std::string ActiveSceneName() {
    engine::Scene* scene = engine::Scenes::Get().GetActiveScene();
    return scene != nullptr ? scene->name() : std::string();
}

int ActiveSceneBuildIndex() {
    engine::Scene* scene = engine::Scenes::Get().GetActiveScene();
    return scene != nullptr ? scene->buildIndex() : -1;
}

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
    parts.push_back(current);
    return parts;
}

// Reads a reply into a record's shared instance: empty text unsets it, text that is not
// the record fails (false) and leaves the previous instance.
template <class Record>
bool ReadShared(const std::string& text, std::shared_ptr<Record>& instance, const char* what) {
    engine::JsonResult<Record> result = engine::JsonFields::Read<Record>(text);
    if (result.Failed()) {
        engine::Log::Error(std::string(what) + " could not be read: " + result.error);
        return false;
    }
    instance = result.value ? std::make_shared<Record>(std::move(*result.value)) : nullptr;
    return true;
}

bool LocalizationReady() {
    LocalizationManager* localization = LocalizationManager::instance.Get();
    // Without a store nothing will ever be loaded; waiting would hang the start-up.
    return localization == nullptr || localization->isReady;
}

std::string AppVersion() {
    engine::Platform& platform = engine::Platform::Current();
    return platform.deviceInfo ? platform.deviceInfo->AppVersion() : std::string();
}

std::string DeviceId() {
    engine::Platform& platform = engine::Platform::Current();
    return platform.deviceInfo ? platform.deviceInfo->UniqueDeviceId() : std::string("aaa");
}

std::string SignInId() {
    GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get();
    return signIn != nullptr ? signIn->localFirebaseID() : std::string("0");
}

// The additive scene load of the loader. It runs under the await facility, not under
// the player object, so it outlives a Reload; the epoch makes it harmless then.
engine::Task<void> LoadSceneAdditive(std::string sceneName, bool destroyOld) {
    PlayerManager* player = PlayerManager::Instance();
    if (player != nullptr && player->LoadingProcess && !player->LoadingProcess->IsDone()) {
        engine::Log::Info("Scene is already loading");
        co_return;
    }
    const int epoch = sceneLoaderEpoch;
    const std::string previous = ActiveSceneName();
    std::shared_ptr<engine::SceneOperation> operation =
        engine::Scenes::Get().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (player != nullptr) {
        player->LoadingProcess = operation;
    }
    if (operation->IsDone() && !operation->Succeeded()) {
        throw std::runtime_error(operation->error());
    }
    while (!operation->IsDone() && !operation->IsCancelled()) {
        co_await engine::NextFrame{};
    }
    if (operation->IsCancelled() || epoch != sceneLoaderEpoch) {
        co_return;
    }
    if (!operation->Succeeded()) {
        throw std::runtime_error(operation->error());
    }
    engine::SceneManager& scenes = engine::Scenes::Get();
    scenes.SetActiveScene(scenes.GetSceneByName(sceneName));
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
    if (existing == nullptr) {
        instance = this;
        SubscribeEvents();
    }
    RequestAddress = ServerSettings::Current().RequestAddress;
}

void PlayerManager::OnEnable() {
    // The creation's own routine: it needs the component enabled, which follows Awake.
    if (!destroyed_ && !creationStarted_) {
        creationStarted_ = true;
        engine::StartCoroutine(*this, CreationRoutine());
    }
}

engine::Routine PlayerManager::CreationRoutine() {
    engine::Log::Info("PlayerManager created");
    deviceID = DeviceId();
    freeDiscipline = engine::Settings().GetInt("FreeDiscipline", 1);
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

void PlayerManager::OnDestroy() {
    if (instance.Get() == this || instance.Get() == nullptr) {
        UnsubscribeEvents();
    }
    if (trackingToken_ != 0) {
        engine::Platform& platform = engine::Platform::Current();
        if (platform.trackingPrompt) {
            platform.trackingPrompt->completed.RemoveListener(trackingToken_);
        }
        trackingToken_ = 0;
    }
    destroyed_ = true;
}

void PlayerManager::CreateBackupTrack() {
    std::shared_ptr<engine::AssetLoad> load = engine::Assets::LoadTrackAsync("Assets/Tracks/1_0_Individual.json");
    engine::StartCoroutine(*this, [](PlayerManager* self, std::shared_ptr<engine::AssetLoad> pending) -> engine::Routine {
        co_await engine::WaitFor(pending);
        if (pending->Succeeded()) {
            self->backupTrack = pending;  // a failed load stays unreported
        }
    }(this, std::move(load)));
}

// --- events and the start-up gate ----------------------------------------------------------

void PlayerManager::SubscribeEvents() {
    UnsubscribeEvents();
    listenerTokens_ = {
        MyUIEvents::OnLocalizationLoad.AddListener(this, [this] { Load0(); }),
        MyUIEvents::OnEquipmentLoad.AddListener(this, [this] { Load1(); }),
        MyUIEvents::OnChallangeLoad.AddListener(this, [this] { Load2(); }),
        MyUIEvents::OnShopLoad.AddListener(this, [this] { Load3(); }),
        MyUIEvents::OnBoxesLoad.AddListener(this, [this] { Load4(); }),
        MyUIEvents::OnStagesLoad.AddListener(this, [this] { Load5(); }),
        MyUIEvents::OnColorsLoad.AddListener(this, [this] { Load6(); }),
        MyUIEvents::PlsRateUs.AddListener(this, [this] { RequestUserReview(); }),
    };
    // Not bound to the player object: the upgrade count follows every card download.
    upgradeCounterToken_ = MyUIEvents::OnEquipmentLoad.AddListener([] {
        if (const auto catalogue = AllEquipmentData::instance) {
            catalogue->GetUpgradesAvailable();
        }
    });
}

void PlayerManager::UnsubscribeEvents() {
    for (engine::SignalToken token : listenerTokens_) {
        for (engine::Signal<>* event :
             {&MyUIEvents::OnLocalizationLoad, &MyUIEvents::OnEquipmentLoad, &MyUIEvents::OnChallangeLoad,
              &MyUIEvents::OnShopLoad, &MyUIEvents::OnBoxesLoad, &MyUIEvents::OnStagesLoad,
              &MyUIEvents::OnColorsLoad, &MyUIEvents::PlsRateUs}) {
            event->RemoveListener(token);
        }
    }
    listenerTokens_.clear();
    if (upgradeCounterToken_ != 0) {
        MyUIEvents::OnEquipmentLoad.RemoveListener(upgradeCounterToken_);
        upgradeCounterToken_ = 0;
    }
}

void PlayerManager::Load0() { SetGateFlag(0); }
void PlayerManager::Load1() { SetGateFlag(1); }
void PlayerManager::Load2() { SetGateFlag(2); }
void PlayerManager::Load3() { SetGateFlag(3); }
void PlayerManager::Load4() { SetGateFlag(4); }
void PlayerManager::Load5() { SetGateFlag(5); }
void PlayerManager::Load6() { SetGateFlag(6); }

int PlayerManager::GateFlagsSet() const {
    return static_cast<int>(std::count(InitialLoadChecks.begin(), InitialLoadChecks.end(), true));
}

void PlayerManager::SetGateFlag(int flag) {
    InitialLoadChecks[static_cast<std::size_t>(flag)] = true;
    const int count = GateFlagsSet();
    if (RegisterScreen* screen = RS.Get()) {
        screen->UpdateLoadingBar(static_cast<float>(count) / static_cast<float>(kGateFlags));
    }
    if (count == kGateFlags && (ActiveSceneBuildIndex() == 0 || ActiveSceneName() == "tutorial_scene_1")) {
        MyLoadScene("Homescreen", true);
    }
}

void PlayerManager::StartInitialLoad() { engine::StartCoroutine(*this, InitialLoad()); }

// --- request convention --------------------------------------------------------------------

engine::WebForm& PlayerManager::AddMultiLoginInfo(engine::WebForm& form) const {
    form.AddField("deviceID", deviceID);
    form.AddField("gloabalFirebaseID", firebaseID);
    return form;
}

void PlayerManager::CheckResponseForMultiLogin(const std::string& serverResponse) {
    if (serverResponse.rfind(kMultiLoginPrefix, 0) != 0) {
        return;
    }
    engine::GameObject* window = InactivityWindow.Get();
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
    if (window->activeSelf()) {
        return;
    }
    window->SetActive(true);
    if (engine::Label* label = InactivityText.Get()) {
        label->SetText(kMultiLoginText);
    }
}

std::shared_ptr<engine::WebRequest> PlayerManager::SendFormPost(const std::string& script,
                                                                const engine::WebForm& form) const {
    auto request = engine::WebRequest::Post(RequestAddress + script, form);
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    return request;
}

std::shared_ptr<engine::WebRequest> PlayerManager::SendGet(const std::string& name) const {
    auto request = engine::WebRequest::Get(RequestAddress + name);
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    return request;
}

void PlayerManager::ReportFailure(const engine::WebRequest& request) {
    if (request.Failed()) {
        ErrorMessage::Show(request.error);
    }
}

std::string PlayerManager::LocalizationFileName(const std::string& languageCode) {
    const bool valid = !languageCode.empty() && languageCode.size() <= 8 &&
                       std::all_of(languageCode.begin(), languageCode.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                       });
    std::string code = valid ? languageCode : std::string("en");
    for (char& c : code) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "localization-" + code + ".json";
}

std::string PlayerManager::RedactForLog(const std::string& replyText) {
    engine::JsonParse parsed = engine::ParseJson(replyText);
    nlohmann::json value = std::move(parsed.value);
    if (!parsed.Ok()) {
        // Not JSON (a plain server word): nothing structured that could hold a token.
        return replyText.size() > 200 ? replyText.substr(0, 200) + "..." : replyText;
    }
    std::vector<std::string> keys;
    std::function<void(nlohmann::json&)> blank = [&](nlohmann::json& node) {
        if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                std::string lower = it.key();
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (lower.find("token") != std::string::npos || lower.find("authcode") != std::string::npos) {
                    it.value() = "<redacted>";
                } else {
                    blank(it.value());
                }
            }
        } else if (node.is_array()) {
            for (auto& element : node) {
                blank(element);
            }
        }
    };
    blank(value);
    return value.dump();
}

bool PlayerManager::ReadProfileReply(const std::string& text) {
    engine::JsonStatus status = engine::JsonFields::Overwrite(static_cast<ServerProfile&>(*this), text);
    if (status.Failed()) {
        engine::Log::Error("The profile could not be read: " + status.error);
        return false;
    }
    return true;
}

void PlayerManager::FinishProfileLoad(bool firstLoad) {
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

engine::Routine PlayerManager::InitialLoad() {
    // Step 1: the version check, three tries.
    std::string lastError;
    bool answered = false;
    for (double wait : kTryWaits) {
        engine::Log::Info("check version");
        engine::WebForm form;
        AddMultiLoginInfo(form);
        auto request = SendFormPost("checkVersion_android.php", form);
        co_await engine::WaitFor(request);
        if (request->Failed()) {
            lastError = request->error;
            co_await engine::WaitSeconds(wait);
            continue;
        }
        supportedVersions = SplitAt(request->text, ';');
        answered = true;
        break;
    }
    if (!answered) {
        // The road stops here; the panel's Reload is the way out.
        ErrorMessage::Show(lastError);
        co_return;
    }
    const std::string version = AppVersion();
    const std::vector<std::string>& versions = *supportedVersions;
    if (std::find(versions.begin(), versions.end(), version) == versions.end()) {
        std::string text = "Your version: " + version + "\nSupported version(s): ";
        for (std::size_t i = 1; i < versions.size(); ++i) {
            text += versions[i] + " ";
        }
        const std::string active = ActiveSceneName();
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

    // Step 2: the device.
    deviceID = DeviceId();
    if (!firebaseID.empty() && firebaseID != "0") {
        engine::WebForm form;
        form.AddField("firebaseID", firebaseID);
        form.AddField("deviceID", deviceID);
        auto request = SendFormPost("setActiveDeviceID.php", form);
        co_await engine::WaitFor(request);
        ReportFailure(*request);
    }

    // Step 3: the country.
    engine::Log::Info("location");
    {
        auto request = SendGet("what.php");
        co_await engine::WaitFor(request);
        ReportFailure(*request);
        countryName = request->text;
    }

    // Step 4: the box catalogue.
    engine::Log::Info("previews");
    {
        auto request = SendGet("getBoxesPreviews.php");
        co_await engine::WaitFor(request);
        ReportFailure(*request);
        if (!ReadShared(request->text, BoxPreviewDatabase::instance, "The box catalogue")) {
            co_return;
        }
    }

    // Step 5: the profile, three tries.
    std::shared_ptr<engine::WebRequest> reply;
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
        reply = request;
        break;
    }
    if (!reply) {
        ErrorMessage::Show(lastError);
        co_return;
    }
    const std::string text = reply->text;
    engine::Log::Info(RedactForLog(text));
    const engine::Handle<PlayerManager> self(this);
    CheckResponseForMultiLogin(text);
    if (!self) {
        co_return;
    }

    if (text == kNewPlayerReply) {
        if (TutorialManagerLink::Get() == nullptr) {
            TutorialStep = 0;
            {
                auto request = SendGet("getBoxesPreviews.php");
                co_await engine::WaitFor(request);
                ReportFailure(*request);
                if (!ReadShared(request->text, BoxPreviewDatabase::instance, "The box catalogue")) {
                    co_return;
                }
            }
            UpdateEquipmentInfo();
            if (EquipmentColors* colors = EquipmentColors::instance.Get()) {
                colors->LoadEquipmentColors();
            }
            if (LocalizationManager* localization = LocalizationManager::instance.Get()) {
                localization->Reload(LocalizationFileName(language));
            }
            while (!LocalizationReady()) {
                co_await engine::WaitSeconds(1.0);
            }
            LoadScene("tutorial_scene_1");
        } else if (ActiveSceneName() != "Registration") {
            LoadScene("Registration");
        }
    } else {
        if (!ReadProfileReply(text)) {
            co_return;
        }
        if (ban) {
            MyUIEvents::BanDetected.Invoke();
            if (!self) {
                co_return;
            }
        } else {
            engine::StartCoroutine(*this, SetFirebaseIDIE());
            engine::StartCoroutine(*this, GetStagesIE());
            engine::StartCoroutine(*this, GetRankingsIE());
            UpdateEquipmentInfo();
            GetChallangeBox();
            GetShopData();
            if (EquipmentColors* colors = EquipmentColors::instance.Get()) {
                colors->LoadEquipmentColors();
            }
            UpdateBoxesInfo();
            if (LocalizationManager* localization = LocalizationManager::instance.Get()) {
                localization->Reload(LocalizationFileName(language));
            }
            while (!LocalizationReady()) {
                co_await engine::WaitSeconds(1.0);
            }
        }
    }

    // Step 6: the end.
    engine::Log::Info("all done ? ");
    FinishProfileLoad(true);
}

// --- downloads -------------------------------------------------------------------------------

void PlayerManager::getProfile(bool everything) { engine::StartCoroutine(*this, requestPlayerData(everything)); }

engine::Routine PlayerManager::requestPlayerData(bool everything) {
    engine::WebForm form;
    form.AddField("firebaseID", firebaseID);
    form.AddField("deviceID", deviceID);
    form.AddField("device", "Android");
    form.AddField("initial", 0);
    form.AddField("os", "Android");
    AddMultiLoginInfo(form);
    auto request = SendFormPost("getPlayerProfile.php", form);
    co_await engine::WaitFor(request);
    ReportFailure(*request);
    const std::string text = request->text;
    engine::Log::Info(RedactForLog(text));
    const engine::Handle<PlayerManager> self(this);
    CheckResponseForMultiLogin(text);
    if (!self) {
        co_return;
    }
    if (text == kNewPlayerReply) {
        if (TutorialManagerLink::Get() == nullptr) {
            auto previews = SendGet("getBoxesPreviews.php");
            co_await engine::WaitFor(previews);
            ReportFailure(*previews);
            if (!ReadShared(previews->text, BoxPreviewDatabase::instance, "The box catalogue")) {
                co_return;
            }
            UpdateEquipmentInfo();
            LocalizationManager* localization = LocalizationManager::instance.Get();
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
        if (!ReadProfileReply(text)) {
            co_return;
        }
        if (userID == -1 || userID == 0) {
            // The Reload ends this player object; nothing more is raised on it.
            RestartApp();
            co_return;
        }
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
    engine::WebForm form;
    form.AddField("userID", userID);
    AddMultiLoginInfo(form);
    auto request = SendFormPost("getEquipment.php", form);
    co_await engine::WaitFor(request);
    ReportFailure(*request);
    const engine::Handle<PlayerManager> self(this);
    CheckResponseForMultiLogin(request->text);
    if (!self || !ReadShared(request->text, AllEquipmentData::instance, "The card catalogue")) {
        co_return;
    }
    if (!AllEquipmentData::instance) {
        co_return;  // the loadout totals need a catalogue
    }
    UpdateBiathlonAttributes();
    for (int discipline = 1; discipline <= 4; ++discipline) {
        LoadoutPowers[1][static_cast<std::size_t>(discipline)] =
            AllEquipmentData::instance->GetLoadoutPower(1, discipline);
    }
    MyUIEvents::OnEquipmentLoad.Invoke();
}

void PlayerManager::UpdateBiathlonAttributes() {
    if (const auto catalogue = AllEquipmentData::instance) {
        catalogue->GetLoadoutAttributes(1);
    }
}

void PlayerManager::CopyIndividualAttributes() {
    for (int id = 1; id <= 11; ++id) {
        UserAttributes.SetById(id, CurrentSportAttributes[1][static_cast<std::size_t>(id)]);
    }
}

void PlayerManager::GetChallangeBox() {
    engine::Log::Info("getting challange box");
    engine::StartCoroutine(*this, GetChallangeBoxIE());
}

engine::Routine PlayerManager::GetChallangeBoxIE() {
    engine::WebForm form;
    form.AddField("userID", userID);
    AddMultiLoginInfo(form);
    auto request = SendFormPost("getCurrentChallange.php", form);
    co_await engine::WaitFor(request);
    ReportFailure(*request);
    const engine::Handle<PlayerManager> self(this);
    CheckResponseForMultiLogin(request->text);
    if (!self || !ReadShared(request->text, ChallangeBox::instance, "The season task track")) {
        co_return;
    }
    MyUIEvents::OnChallangeLoad.Invoke();
}

void PlayerManager::GetShopData() {
    engine::Log::Info("getting shop data");
    engine::StartCoroutine(*this, GetShopDataIE());
}

engine::Routine PlayerManager::GetShopDataIE() {
    engine::WebForm form;
    form.AddField("userID", userID);
    AddMultiLoginInfo(form);
    auto request = SendFormPost("getShopData.php", form);
    co_await engine::WaitFor(request);
    ReportFailure(*request);
    engine::Log::Info(RedactForLog(request->text));
    const engine::Handle<PlayerManager> self(this);
    CheckResponseForMultiLogin(request->text);
    if (!self || !ReadShared(request->text, ShopData::instance, "The shop data")) {
        co_return;
    }
    const std::shared_ptr<ShopData> shop = ShopData::instance;
    if (!shop) {
        co_return;  // no reset time to read
    }
    if (!shop->ParseResetTime()) {
        engine::Log::Error("The shop reset time could not be read: " + shop->ResetTime);
        co_return;
    }
    shop->UpdatePerLevelItems(level);
    MyUIEvents::OnShopLoad.Invoke();
}

void PlayerManager::UpdateBoxesInfo() { engine::StartCoroutine(*this, getBoxesInfo()); }

engine::Routine PlayerManager::getBoxesInfo() {
    engine::Log::Info("getting boxes info");
    engine::WebForm form;
    form.AddField("userID", userID);
    AddMultiLoginInfo(form);
    auto request = SendFormPost("getPlayerBoxes.php", form);
    co_await engine::WaitFor(request);
    ReportFailure(*request);
    const engine::Handle<PlayerManager> self(this);
    CheckResponseForMultiLogin(request->text);
    if (!self || !ReadShared(request->text, AllBoxData::instance, "The box slots")) {
        co_return;
    }
    MyUIEvents::OnBoxesLoad.Invoke();
}

void PlayerManager::GetStages() { engine::StartCoroutine(*this, GetStagesIE()); }

engine::Routine PlayerManager::GetStagesIE() {
    engine::Log::Info("getting stages");
    {
        engine::WebForm form;
        form.AddField("userID", userID);
        AddMultiLoginInfo(form);
        auto request = SendFormPost("getStageRewards.php", form);
        co_await engine::WaitFor(request);
        ReportFailure(*request);
        if (!ReadShared(request->text, StageProgress::instance, "The stage table")) {
            co_return;
        }
        StagesLoaded = true;
        const engine::Handle<PlayerManager> self(this);
        MyUIEvents::OnStagesLoad.Invoke();
        if (!self) {
            co_return;
        }
    }
    engine::WebForm form;
    form.AddField("userID", userID);
    AddMultiLoginInfo(form);
    auto request = SendFormPost("getSeasonRecap.php", form);
    co_await engine::WaitFor(request);
    if (request->Failed()) {
        engine::Log::Error(request->error);
    }
    if (!request->text.empty()) {
        engine::JsonResult<SeasonRecap> recap = engine::JsonFields::Read<SeasonRecap>(request->text);
        if (recap.Failed()) {
            engine::Log::Error("The season recap could not be read: " + recap.error);
        } else if (recap.value) {
            UserSeasonRecap = std::move(*recap.value);
        }
    }
}

engine::Routine PlayerManager::GetRankingsIE() {
    engine::Log::Info("getting rankings");
    engine::WebForm form;
    form.AddField("userID", userID);
    form.AddField("nationality", nationality);
    AddMultiLoginInfo(form);
    auto request = SendFormPost("getNationRanking.php", form);
    co_await engine::WaitFor(request);
    ReportFailure(*request);
    if (!ReadShared(request->text, RankingData::instance, "The rankings")) {
        co_return;
    }
    MyUIEvents::OnRankingsLoad.Invoke();
}

void PlayerManager::GetUserProfile(int otherUserID) {
    if (otherUserID > 0) {
        engine::StartCoroutine(*this, GetUserProfileIE(otherUserID));
    }
}

engine::Routine PlayerManager::GetUserProfileIE(int otherUserID) {
    if (otherUserID <= 0) {
        co_return;
    }
    engine::WebForm form;
    form.AddField("userID", otherUserID);
    AddMultiLoginInfo(form);
    auto request = SendFormPost("getUserProfile.php", form);
    co_await engine::WaitFor(request);
    ReportFailure(*request);
    engine::JsonResult<RankingUserData> result = engine::JsonFields::Read<RankingUserData>(request->text);
    if (result.Failed()) {
        engine::Log::Error("The player profile could not be read: " + result.error);
        co_return;
    }
    DownloadedProfile = result.value;
    if (DownloadedProfile) {
        if (ProfileWindowHooks* window = ProfileWindowLink::Get()) {
            window->ShowProfile(*DownloadedProfile);
        }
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
    auto request = SendFormPost("setFirebaseID.php", form);
    co_await engine::WaitFor(request);
    ReportFailure(*request);
    if (request->text != "Success! SetFirebaseID") {
        engine::Log::Info("SetFirebaseID FAIL !!!");
    }
}

// --- scenes, inactivity, reload ----------------------------------------------------------------

std::shared_ptr<engine::TaskResult<void>> PlayerManager::MyLoadScene(const std::string& sceneToLoad,
                                                                     bool destroyOld) {
    return engine::RunTask(LoadSceneAdditive(sceneToLoad, destroyOld));
}

void PlayerManager::LoadScene(const std::string& sceneName) {
    engine::Scenes::Get().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}

void PlayerManager::LoadSceneIndex(int index) {
    engine::Scenes::Get().LoadSceneAsync(index, engine::LoadSceneMode::Single);
}

void PlayerManager::RestartApp() {
    UnsubscribeEvents();
    inactivityTime = 0.0f;
    InitialLoadChecks.fill(false);
    // A load still pending from before must never make an old scene active over the new start scene.
    ++sceneLoaderEpoch;
    if (LoadingProcess && !LoadingProcess->IsDone()) {
        engine::Scenes::Get().Cancel(LoadingProcess);
    }
    destroyed_ = true;
    engine::GameObject::Destroy(&gameObject());
    engine::Scenes::Get().LoadSceneAsync("Registration", engine::LoadSceneMode::Single);
}

void PlayerManager::ShowInactivityWindow(const char* text) {
    engine::GameObject* window = InactivityWindow.Get();
    if (window == nullptr) {
        RestartApp();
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

void PlayerManager::FixedUpdate() {
    if (engine::Input::anyHeld()) {
        inactivityTime = 0.0f;
    } else {
        inactivityTime += engine::Time::fixedDeltaTime();
    }
    if (inactivityTime < inactivityLimitFocused) {
        return;
    }
    if (ActiveSceneName() == "tutorial_scene_1") {
        return;
    }
    ShowInactivityWindow(kInactivityTextFocused);
}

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
    Music = engine::Settings().GetInt("Music", 1) == 1;
    if (MusicHooks* music = MusicLink::Get()) {
        music->UpdateMusic();
    }
}

void PlayerManager::UpdateSFXSettings() { SFX = engine::Settings().GetInt("SFX", 1) == 1; }

void PlayerManager::CheckAppTrackingTransparency() {
    engine::Platform& platform = engine::Platform::Current();
    const engine::TrackingStatus status =
        platform.trackingPrompt ? platform.trackingPrompt->Status() : engine::TrackingStatus::NOT_DETERMINED;
    switch (status) {
    case engine::TrackingStatus::RESTRICTED:
    case engine::TrackingStatus::DENIED:
        Consent::DisallowTracking();
        break;
    case engine::TrackingStatus::NOT_DETERMINED:
        if (platform.trackingPrompt) {
            trackingToken_ = platform.trackingPrompt->completed.AddListener(
                this, [this](engine::TrackingStatus answered) { OnATTDialogDone(answered); });
            platform.trackingPrompt->Request();
        }
        break;
    case engine::TrackingStatus::AUTHORIZED:
        Consent::GiveConsent(false, false, 0, true);
        break;
    }
    engine::Log::Info(std::string("App Tracking Transparency status is: ") + engine::TrackingStatusName(status));
    attFlowFinished = true;
}

void PlayerManager::OnATTDialogDone(engine::TrackingStatus status) {
    engine::Log::Info(std::string("ATT dialog done, resulting status is: ") + engine::TrackingStatusName(status));
    engine::Platform& platform = engine::Platform::Current();
    const engine::TrackingStatus now = platform.trackingPrompt ? platform.trackingPrompt->Status() : status;
    switch (now) {
    case engine::TrackingStatus::RESTRICTED:
    case engine::TrackingStatus::DENIED:
        Consent::DisallowTracking();
        break;
    case engine::TrackingStatus::AUTHORIZED:
        Consent::GiveConsent(false, false, 0, true);
        break;
    default:
        engine::Log::Error("App Tracking Transparency dialog finished but returned an unexpected status");
        break;
    }
    attFlowFinished = true;
}

void PlayerManager::RequestUserReview() { engine::StartCoroutine(*this, RequestUserReviewIE()); }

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
    if (platform.cloudSdk) {
        platform.cloudSdk->LogEvent(eventName);
    }
}

bool PlayerManager::CanIBuyThis(float amount, const std::string& currency) const {
    std::string code = currency;
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (code == "c" || code == "coins") {
        return static_cast<float>(coins) >= amount;
    }
    if (code == "d" || code == "diamonds") {
        return static_cast<float>(diamonds) >= amount;
    }
    // Real-money offers are paid outside the game's balances.
    return code == "free" || code == "eur";
}

void PlayerManager::GoToShop(int section) {
    GoToShopSection = section;
    if (ActiveSceneName() != "Shop") {
        MyLoadScene("Shop", true);
    }
}

void PlayerManager::GoToDiamondsShop() { GoToShop(5); }
void PlayerManager::GoToCoinsShop() { GoToShop(6); }
void PlayerManager::GoToSeasonPassShop() { GoToShop(7); }

void PlayerManager::LogEngineError(const std::string& errorText) {
    engine::WebForm form;
    form.AddField("userID", userID);
    form.AddField("error_message", errorText);
    AddMultiLoginInfo(form);
    engine::StartCoroutine(*this, [](std::shared_ptr<engine::WebRequest> request) -> engine::Routine {
        co_await engine::WaitFor(request);  // the reply is not read and a failure shows nothing
    }(SendFormPost("logError.php", form)));
}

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
