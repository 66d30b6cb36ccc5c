#include "profile/firebase_init.h"

#include "engine/game_object.h"
#include "engine/platform/platform.h"
#include "profile/player_manager.h"

void FirebaseInit::OnEnable() {
    if (!checkStarted_) {
        checkStarted_ = true;
        engine::StartCoroutine(*this, CheckDependencies());
    }
}

engine::Routine FirebaseInit::CheckDependencies() {
    engine::Platform& platform = engine::Platform::Current();
    if (!platform.cloudSdk) {
        co_return;
    }
    auto check = platform.cloudSdk->CheckAndFixDependencies();
    co_await engine::WaitFor(check);
    if (check->Result() != engine::DependencyStatus::Available) {
        co_return;
    }
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->StartInitialLoad();
    }
}

void FirebaseInit::Start() {
    // Kept across scene changes, once the start scene has finished waking its objects.
    if (gameObject().parent() == nullptr) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
}
