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
    // A check that answers at once can beat the player object of the same scene to its
    // creation; the load starts as soon as there is one to start it on.
    while (PlayerManager::Instance() == nullptr) {
        co_await engine::NextFrame{};
    }
    PlayerManager::Instance()->StartInitialLoad();
}

void FirebaseInit::Start() {
    // Kept across scene changes, once the start scene has finished waking its objects.
    if (gameObject().parent() == nullptr) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
}
