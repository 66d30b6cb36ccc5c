#include "profile/facebook_sdk_init.h"

#include "engine/handle.h"
#include "engine/log.h"
#include "engine/platform/platform.h"

void FacebookSDKinit::Init() {
    engine::Platform& platform = engine::Platform::Current();
    if (!platform.socialSdk) {
        return;
    }
    if (platform.socialSdk->IsInitialized()) {
        platform.socialSdk->ActivateApp();
        return;
    }
    const engine::Handle<FacebookSDKinit> self(this);
    platform.socialSdk->Init([self] {
        if (FacebookSDKinit* component = self.Get()) {
            component->InitCallback();
        }
    });
}

void FacebookSDKinit::InitCallback() {
    engine::Platform& platform = engine::Platform::Current();
    if (platform.socialSdk && platform.socialSdk->IsInitialized()) {
        platform.socialSdk->ActivateApp();
    } else {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
}
