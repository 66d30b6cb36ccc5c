#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace testing_support {

// Scriptable stand-ins for the platform services. Each records what game code
// asked of it; asynchronous answers come at once unless a test defers them and
// completes the pending operation itself.

class FakeDeviceInfo final : public engine::DeviceInfo {
public:
    std::string deviceId = "fake-device-0001";
    std::string appVersion;  // the build's version unless a test sets another
    engine::PlatformKind kind = engine::PlatformKind::Desktop;

    FakeDeviceInfo();
    std::string UniqueDeviceId() const override { return deviceId; }
    std::string AppVersion() const override { return appVersion; }
    engine::PlatformKind Kind() const override { return kind; }
};

class FakeGameSignIn final : public engine::GameSignIn {
public:
    engine::GameSignInResult result{true, "fake-player-id"};
    std::string serverAuthCode = "fake-server-auth-code";
    bool deferAuthentication = false;

    int configureCalls = 0;
    engine::GameSignInConfig lastConfig;
    int authenticateCalls = 0;
    std::shared_ptr<engine::PlatformOp<engine::GameSignInResult>> lastAuthentication;

    void Configure(const engine::GameSignInConfig& config) override;
    std::shared_ptr<engine::PlatformOp<engine::GameSignInResult>> Authenticate() override;
    std::string ServerAuthCode() const override { return serverAuthCode; }
};

class FakeCloudSdk final : public engine::CloudSdk {
public:
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::Available;
    bool deferDependencyCheck = false;

    int dependencyChecks = 0;
    std::shared_ptr<engine::PlatformOp<engine::DependencyStatus>> lastDependencyCheck;
    int authInitializations = 0;
    // Cloud sign-ins stay pending until the test completes them.
    std::vector<std::string> signInAuthCodes;
    std::shared_ptr<engine::PlatformOp<engine::CloudSignInResult>> lastSignIn;
    std::vector<std::string> loggedEvents;

    std::shared_ptr<engine::PlatformOp<engine::DependencyStatus>> CheckAndFixDependencies() override;
    void InitializeAuth() override { ++authInitializations; }
    std::shared_ptr<engine::PlatformOp<engine::CloudSignInResult>> SignInWithGameServiceCredential(
        const std::string& serverAuthCode) override;
    std::shared_ptr<engine::PlatformOp<engine::CloudSignInResult>> SignInWithAccountIdToken(
        const std::string& idToken) override;
    std::string CurrentUserId() const override { return currentUserId; }
    void LogEvent(std::string_view name) override { loggedEvents.emplace_back(name); }

    std::string currentUserId;
    std::vector<std::string> signInIdTokens;  // the id-token sign-ins share `lastSignIn`

    // Completes the last sign-in from a worker thread of its own, as the real SDK
    // does, and returns once that thread has finished.
    void CompleteSignInOnWorkerThread(engine::CloudSignInResult result);
};

class FakeSocialSdk final : public engine::SocialSdk {
public:
    bool initialized = false;
    bool initSucceeds = true;
    bool deferInit = false;

    int initCalls = 0;
    int activations = 0;
    std::vector<std::string> loggedEvents;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activations; }
    void LogEvent(std::string_view name) override { loggedEvents.emplace_back(name); }

    // Ends a deferred Init: the SDK is initialised as `initSucceeds` says and the
    // callback runs.
    void FinishInit();

private:
    std::function<void()> pendingInitCallback_;
};

class FakeReviewPrompt final : public engine::ReviewPrompt {
public:
    std::string requestError;  // empty: a flow is offered
    bool deferLaunch = false;

    int requestCalls = 0;
    int launchCalls = 0;
    std::shared_ptr<engine::PlatformOp<engine::ReviewLaunchResult>> lastLaunch;

    std::shared_ptr<engine::PlatformOp<engine::ReviewFlowResult>> RequestReviewFlow() override;
    std::shared_ptr<engine::PlatformOp<engine::ReviewLaunchResult>> LaunchReviewFlow(
        const engine::ReviewInfo& info) override;
};

class FakeTrackingPrompt final : public engine::TrackingPrompt {
public:
    engine::TrackingStatus status = engine::TrackingStatus::NOT_DETERMINED;
    int requestCalls = 0;

    engine::TrackingStatus Status() const override { return status; }
    void Request() override { ++requestCalls; }

    // The player answers the prompt: the status changes and `completed` fires.
    void Answer(engine::TrackingStatus answer);
};

class FakeLinkOpener final : public engine::LinkOpener {
public:
    bool succeeds = true;
    std::vector<std::string> openedUrls;  // every address asked for, in order

    bool OpenUrl(std::string_view url) override {
        openedUrls.emplace_back(url);
        return succeeds;
    }
};

// Installs a platform of fakes as `engine::Platform::Current()` for its lifetime and
// puts the previous one back afterwards.
class FakePlatform {
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakeDeviceInfo& deviceInfo() { return *deviceInfo_; }
    FakeGameSignIn& gameSignIn() { return *gameSignIn_; }
    FakeCloudSdk& cloudSdk() { return *cloudSdk_; }
    FakeSocialSdk& socialSdk() { return *socialSdk_; }
    FakeReviewPrompt& reviewPrompt() { return *reviewPrompt_; }
    FakeTrackingPrompt& trackingPrompt() { return *trackingPrompt_; }
    FakeLinkOpener& linkOpener() { return *linkOpener_; }
    engine::AppLifetime& appLifetime() { return *appLifetime_; }

private:
    // Owned by the installed platform.
    FakeDeviceInfo* deviceInfo_;
    FakeGameSignIn* gameSignIn_;
    FakeCloudSdk* cloudSdk_;
    FakeSocialSdk* socialSdk_;
    FakeReviewPrompt* reviewPrompt_;
    FakeTrackingPrompt* trackingPrompt_;
    FakeLinkOpener* linkOpener_;
    engine::AppLifetime* appLifetime_;
    std::unique_ptr<engine::Platform> previous_;
};

}  // namespace testing_support
