#include "profile/firebase_init.h"

#include "engine/game_object.h"
#include "engine/platform/platform.h"
#include "profile/player_manager.h"

void FirebaseInit::Awake() {
    if (gameObject().parent() == nullptr) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
    engine::StartCoroutine(*this, CheckDependencies());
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
