/*
 * Answers the engine's platform calls from values a test has set, and counts or stores what was
 * asked. Authentication, the dependency check and the review launch each create a pending
 * operation, keep it for the test, and complete it before returning unless the test deferred it.
 * Cloud sign-ins wait for the test to finish them. FakePlatform bundles the fakes into one
 * platform, keeps raw pointers for its accessors, and swaps it with the current one.
 */
#include "support/fake_platform.h"

#include <thread>
#include <utility>

#include "fiveshot_version.h"

namespace testing_support {

FakeDeviceInfo::FakeDeviceInfo() : appVersion(FIVESHOT_VERSION) {}

void FakeGameSignIn::Configure(const engine::GameSignInConfig& config) {
    ++configureCalls;
    lastConfig = config;
}

std::shared_ptr<engine::PlatformOp<engine::GameSignInResult>> FakeGameSignIn::Authenticate() {
    ++authenticateCalls;
    lastAuthentication = engine::PlatformOp<engine::GameSignInResult>::Pending();
    // The result is read during the call, so a test must set it beforehand; without deferral the
    // caller receives an operation that has already finished.
    if (!deferAuthentication) {
        lastAuthentication->Complete(result);
    }
    return lastAuthentication;
}

std::shared_ptr<engine::PlatformOp<engine::DependencyStatus>> FakeCloudSdk::CheckAndFixDependencies() {
    ++dependencyChecks;
    lastDependencyCheck = engine::PlatformOp<engine::DependencyStatus>::Pending();
    if (!deferDependencyCheck) {
        lastDependencyCheck->Complete(dependencyStatus);
    }
    return lastDependencyCheck;
}

std::shared_ptr<engine::PlatformOp<engine::CloudSignInResult>> FakeCloudSdk::SignInWithGameServiceCredential(
    const std::string& serverAuthCode) {
    signInAuthCodes.push_back(serverAuthCode);
    // A new sign-in of either kind replaces the stored operation. A test that wants to finish an
    // earlier one must keep its own copy of the pointer.
    lastSignIn = engine::PlatformOp<engine::CloudSignInResult>::Pending();
    return lastSignIn;
}

std::shared_ptr<engine::PlatformOp<engine::CloudSignInResult>> FakeCloudSdk::SignInWithAccountIdToken(
    const std::string& idToken) {
    signInIdTokens.push_back(idToken);
    lastSignIn = engine::PlatformOp<engine::CloudSignInResult>::Pending();
    return lastSignIn;
}

void FakeCloudSdk::CompleteSignInOnWorkerThread(engine::CloudSignInResult result) {
    // The local copy keeps this operation alive and fixed even if completing it leads to another
    // sign-in that reassigns lastSignIn. Before the first sign-in it is null and the call does
    // nothing.
    auto op = lastSignIn;
    if (!op) {
        return;
    }
    std::thread worker([op, result = std::move(result)]() mutable { op->Complete(std::move(result)); });
    worker.join();
}

void FakeSocialSdk::Init(std::function<void()> onInitComplete) {
    ++initCalls;
    // Stored before FinishInit, which takes the callback from this slot. A second Init while one
    // is deferred replaces the first callback.
    pendingInitCallback_ = std::move(onInitComplete);
    if (!deferInit) {
        FinishInit();
    }
}

void FakeSocialSdk::FinishInit() {
    // Set before the callback runs, so that the callback sees the final state. It runs after a
    // failed initialisation too.
    initialized = initSucceeds;
    // The exchange empties the slot first, so a repeated FinishInit does not run the same callback
    // twice.
    auto callback = std::exchange(pendingInitCallback_, nullptr);
    if (callback) {
        callback();
    }
}

std::shared_ptr<engine::PlatformOp<engine::ReviewFlowResult>> FakeReviewPrompt::RequestReviewFlow() {
    ++requestCalls;
    engine::ReviewFlowResult flow;
    flow.error = requestError;
    if (requestError.empty()) {
        // The number counts failed requests too: after one failure, the next flow offered is
        // "fake-review-flow-2".
        flow.info.flowId = "fake-review-flow-" + std::to_string(requestCalls);
    }
    return engine::PlatformOp<engine::ReviewFlowResult>::Completed(std::move(flow));
}

std::shared_ptr<engine::PlatformOp<engine::ReviewLaunchResult>> FakeReviewPrompt::LaunchReviewFlow(
    const engine::ReviewInfo&) {
    ++launchCalls;
    lastLaunch = engine::PlatformOp<engine::ReviewLaunchResult>::Pending();
    if (!deferLaunch) {
        lastLaunch->Complete({});
    }
    return lastLaunch;
}

void FakeTrackingPrompt::Answer(engine::TrackingStatus answer) {
    // Updated before the event, so that a listener asking for Status() gets the new answer.
    status = answer;
    completed.Invoke(answer);
}

FakePlatform::FakePlatform() {
    auto platform = std::make_unique<engine::Platform>();
    auto device = std::make_unique<FakeDeviceInfo>();
    auto signIn = std::make_unique<FakeGameSignIn>();
    auto cloud = std::make_unique<FakeCloudSdk>();
    auto social = std::make_unique<FakeSocialSdk>();
    auto review = std::make_unique<FakeReviewPrompt>();
    auto tracking = std::make_unique<FakeTrackingPrompt>();
    auto links = std::make_unique<FakeLinkOpener>();
    auto lifetime = std::make_unique<engine::AppLifetime>();
    // The raw pointers must be taken before the moves below, which leave the local owners empty.
    deviceInfo_ = device.get();
    gameSignIn_ = signIn.get();
    cloudSdk_ = cloud.get();
    socialSdk_ = social.get();
    reviewPrompt_ = review.get();
    trackingPrompt_ = tracking.get();
    linkOpener_ = links.get();
    appLifetime_ = lifetime.get();
    platform->deviceInfo = std::move(device);
    platform->gameSignIn = std::move(signIn);
    platform->cloudSdk = std::move(cloud);
    platform->socialSdk = std::move(social);
    platform->reviewPrompt = std::move(review);
    platform->trackingPrompt = std::move(tracking);
    platform->linkOpener = std::move(links);
    platform->appLifetime = std::move(lifetime);
    // Installed last, once each slot above is filled.
    previous_ = engine::Platform::SetCurrent(std::move(platform));
}

// The displaced platform is destroyed here with its fakes, so references from the accessors end
// with this object. Nested instances must go in reverse order of creation.
FakePlatform::~FakePlatform() { engine::Platform::SetCurrent(std::move(previous_)); }

}  // namespace testing_support
