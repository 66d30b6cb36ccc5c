/*
 * Answers the dependency check and both sign-ins with operations that are already complete, so a
 * continuation added by Then() runs at once on the caller's thread.
 */
#include "engine/platform/desktop_cloud_sdk.h"

#include "engine/log.h"

namespace engine {

std::shared_ptr<PlatformOp<DependencyStatus>> DesktopCloudSdk::CheckAndFixDependencies() {
    return PlatformOp<DependencyStatus>::Completed(DependencyStatus::Available);
}

std::shared_ptr<PlatformOp<CloudSignInResult>> DesktopCloudSdk::SignInWithGameServiceCredential(const std::string&) {
    // Faulted, not Cancelled, with an empty userId, so the status and the error text both tell the
    // caller that nobody was signed in.
    return PlatformOp<CloudSignInResult>::Completed(
        CloudSignInResult{CloudTaskStatus::Faulted, {}, "no cloud sign-in on the desktop"});
}

std::shared_ptr<PlatformOp<CloudSignInResult>> DesktopCloudSdk::SignInWithAccountIdToken(const std::string&) {
    return PlatformOp<CloudSignInResult>::Completed(
        CloudSignInResult{CloudTaskStatus::Faulted, {}, "no cloud sign-in on the desktop"});
}

void DesktopCloudSdk::LogEvent(std::string_view name) { Log::Info("Analytics event: " + std::string(name)); }

}  // namespace engine
