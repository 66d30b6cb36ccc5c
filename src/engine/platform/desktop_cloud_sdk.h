#pragma once

#include "engine/platform/cloud_sdk.h"

namespace engine {

// The desktop stand-in for the cloud SDK: its dependencies are always available,
// there is no cloud sign-in (both kinds fault at once, and nobody is signed in), no push messaging, and analytics
// events are written to the log as plain messages.
class DesktopCloudSdk final : public CloudSdk {
public:
    std::shared_ptr<PlatformOp<DependencyStatus>> CheckAndFixDependencies() override;
    void InitializeAuth() override {}
    std::shared_ptr<PlatformOp<CloudSignInResult>> SignInWithGameServiceCredential(
        const std::string& serverAuthCode) override;
    std::shared_ptr<PlatformOp<CloudSignInResult>> SignInWithAccountIdToken(const std::string& idToken) override;
    std::string CurrentUserId() const override { return {}; }
    void LogEvent(std::string_view name) override;
};

}  // namespace engine
