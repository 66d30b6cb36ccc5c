#include "profile/google_sign_in_demo.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/runtime.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_settings.h"

void GoogleSignInDemo::Awake() {
    if (instance && instance.Get() != this) {
        duplicate_ = true;
        engine::Log::Warning("More than one instance of GoogleSignInDemo found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::Log::Info("SIGN IN AWAKW with fireID " + localFirebaseID_ + "and initCheck " +
                      (initialCheck ? "True" : "False"));
}

void GoogleSignInDemo::OnEnable() {
    if (duplicate_) {
        return;
    }
    profileEvents_.Add(MyUIEvents::OnProfileLoad, this, [this] { SetNotifToken(); });
}

void GoogleSignInDemo::OnDisable() { profileEvents_.Clear(); }

void GoogleSignInDemo::OnDestroy() { sdkEvents_.Clear(); }

void GoogleSignInDemo::StartLoad() {
    initialCheck = false;
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->StartInitialLoad();
    }
}

void GoogleSignInDemo::Init() {
    engine::Platform& platform = engine::Platform::Current();
    if (platform.cloudSdk && sdkEvents_.empty()) {
        sdkEvents_.Add(platform.cloudSdk->tokenReceived, this,
                       [this](const std::string& token) { OnTokenReceived(token); });
        sdkEvents_.Add(platform.cloudSdk->messageReceived, this,
                       [this](const std::string& sender) { OnMessageReceived(sender); });
    }
    const engine::PlatformKind kind = platform.deviceInfo ? platform.deviceInfo->Kind() : engine::PlatformKind::Desktop;
    switch (kind) {
    case engine::PlatformKind::Android: engine::StartCoroutine(*this, SignInAndroid()); break;
    case engine::PlatformKind::IPhone: engine::StartCoroutine(*this, SignInIPhone()); break;
    case engine::PlatformKind::Desktop:
        engine::Log::Info("not android nor iphone ...starting initial load");
        StartLoad();
        break;
    }
}

engine::Routine GoogleSignInDemo::SignInAndroid() {
    engine::Platform& platform = engine::Platform::Current();
    if (!platform.gameSignIn) {
        StartLoad();
        co_return;
    }
    engine::GameSignInConfig config;
    config.requestServerAuthCode = true;
    config.forceRefreshAuthCode = false;
    platform.gameSignIn->Configure(config);
    engine::Log::Info("Game service configuration initialised");
    auto signIn = platform.gameSignIn->Authenticate();
    co_await engine::WaitFor(signIn);
    const engine::GameSignInResult result = signIn->Result();
    if (!result.success) {
        engine::Log::Error("Game service sign-in failed");
        StartLoad();
        co_return;
    }
    const std::string authCode = engine::Platform::Current().gameSignIn->ServerAuthCode();
    if (authCode.empty() || !engine::Platform::Current().cloudSdk) {
        co_return;  // the fall-back starts the load
    }
    const std::string playerId = result.playerId;
    const engine::Handle<GoogleSignInDemo> self(this);
    auto credential = engine::Platform::Current().cloudSdk->SignInWithGameServiceCredential(authCode);
    // The completion may run on a worker thread of the SDK: it only hands the id to the
    // main thread, where a component that is gone by then is skipped.
    credential->Then([self, playerId](const engine::CloudSignInResult& outcome) {
        if (outcome.status != engine::CloudTaskStatus::Completed) {
            return;
        }
        if (engine::Runtime* runtime = engine::Runtime::Current()) {
            runtime->PostToMainThread([self, playerId] {
                if (GoogleSignInDemo* component = self.Get()) {
                    component->SetLocalFirebaseID(playerId);
                }
            });
        }
    });
}

engine::Routine GoogleSignInDemo::SignInIPhone() {
    engine::Log::Info("iPhone");
    engine::Platform& platform = engine::Platform::Current();
    if (!platform.gameSignIn) {
        StartLoad();
        co_return;
    }
    auto signIn = platform.gameSignIn->Authenticate();
    co_await engine::WaitFor(signIn);
    const engine::GameSignInResult result = signIn->Result();
    if (!result.success) {
        StartLoad();
        co_return;
    }
    if (engine::Platform::Current().cloudSdk) {
        engine::Platform::Current().cloudSdk->InitializeAuth();
    }
    localFirebaseID_ = result.playerId;
}

void GoogleSignInDemo::Update() {
    if (localFirebaseID_ != "0" && !localFirebaseID_.empty() && initialCheck) {
        initialCheck = false;
        if (PlayerManager* player = PlayerManager::Instance()) {
            player->firebaseID = localFirebaseID_;
        }
        StartLoad();
    }
    if (initialCheck && !accountFound && engine::Time::realtimeSinceStartup() > kFallbackSeconds) {
        StartLoad();
    }
}

void GoogleSignInDemo::OnTokenReceived(const std::string& token) {
    notificationToken = token;
    engine::Log::Info("Received a registration token");
}

void GoogleSignInDemo::OnMessageReceived(const std::string& sender) {
    engine::Log::Info("Received a new message from: " + sender);
}

void GoogleSignInDemo::SetNotifToken() {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr || notificationToken == "0" || notificationToken == player->notification_token) {
        return;
    }
    engine::StartCoroutine(*this, SetNotificationTokenIE(notificationToken));
}

engine::Routine GoogleSignInDemo::SetNotificationTokenIE(std::string token) {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        co_return;
    }
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("notification_token", token);
    player->AddMultiLoginInfo(form);
    auto request = engine::WebRequest::Post(ServerSettings::Current().NotificationTokenAddress, form);
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    co_await engine::WaitFor(request);
    if (request->Failed()) {
        // Not sent: the next profile load tries again.
        ErrorMessage::Show(request->error);
        co_return;
    }
    if (PlayerManager* current = PlayerManager::Instance()) {
        current->notification_token = token;
    }
}

void GoogleSignInDemo::CheckFirebaseDependencies() { engine::StartCoroutine(*this, CheckFirebaseDependenciesIE()); }

engine::Routine GoogleSignInDemo::CheckFirebaseDependenciesIE() {
    engine::Platform& platform = engine::Platform::Current();
    if (!platform.cloudSdk) {
        co_return;
    }
    auto check = platform.cloudSdk->CheckAndFixDependencies();
    co_await engine::WaitFor(check);
    engine::CloudSdk* cloud = engine::Platform::Current().cloudSdk.get();
    const std::string userId = cloud != nullptr ? cloud->CurrentUserId() : std::string();
    // Without a signed-in user there is no account to take: "0" stays the sign-in id.
    accountFound = check->Result() == engine::DependencyStatus::Available && !userId.empty();
    if (!accountFound) {
        co_return;
    }
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->firebaseID = userId;
    }
}

void GoogleSignInDemo::SignInWithGoogleOnFirebase(const std::string& idToken) {
    engine::Platform& platform = engine::Platform::Current();
    if (!platform.cloudSdk) {
        return;
    }
    // The id token is a credential: it is handed to the SDK and written nowhere.
    auto signIn = platform.cloudSdk->SignInWithAccountIdToken(idToken);
    signIn->Then([](const engine::CloudSignInResult& outcome) {
        if (outcome.status != engine::CloudTaskStatus::Completed || outcome.userId.empty()) {
            return;
        }
        // Possibly on a worker thread of the SDK: the id crosses to the main thread.
        if (engine::Runtime* runtime = engine::Runtime::Current()) {
            runtime->PostToMainThread([userId = outcome.userId] {
                if (PlayerManager* player = PlayerManager::Instance()) {
                    player->firebaseID = userId;
                    player->SetFirebaseID();
                }
            });
        }
    });
}
