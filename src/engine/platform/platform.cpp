/*
 * Holds the one installed set of platform services and builds the desktop set. Current() fills the
 * slot when it is empty, while SetCurrent() swaps its content and gives the old set to the caller,
 * who then owns it.
 */
#include "engine/platform/platform.h"

#include <utility>

#include "engine/platform/desktop_cloud_sdk.h"
#include "engine/platform/desktop_device_info.h"
#include "engine/platform/desktop_game_sign_in.h"
#include "engine/platform/desktop_link_opener.h"
#include "engine/platform/desktop_review_prompt.h"
#include "engine/platform/desktop_social_sdk.h"
#include "engine/platform/desktop_tracking_prompt.h"
#include "fiveshot_version.h"

namespace engine {
namespace {

std::unique_ptr<Platform>& Installed() {
    static std::unique_ptr<Platform> platform;
    return platform;
}

}  // namespace

// The reference lasts only as long as that platform does: after SetCurrent() the returned pointer
// owns it, and dropping that pointer destroys the services too.
Platform& Platform::Current() {
    auto& installed = Installed();
    if (!installed) {
        installed = MakeDesktop(DesktopPlatformConfig{});
    }
    return *installed;
}

std::unique_ptr<Platform> Platform::SetCurrent(std::unique_ptr<Platform> platform) {
    return std::exchange(Installed(), std::move(platform));
}

std::unique_ptr<Platform> Platform::MakeDesktop(const DesktopPlatformConfig& config) {
    auto platform = std::make_unique<Platform>();
    // An empty homeDir is passed on unresolved, because DesktopDeviceInfo looks up the home root
    // at each read; an empty version is replaced here.
    platform->deviceInfo = std::make_unique<DesktopDeviceInfo>(
        config.homeDir, config.appVersion.empty() ? std::string(FIVESHOT_VERSION) : config.appVersion);
    platform->gameSignIn = std::make_unique<DesktopGameSignIn>();
    platform->cloudSdk = std::make_unique<DesktopCloudSdk>();
    platform->socialSdk = std::make_unique<DesktopSocialSdk>();
    platform->reviewPrompt = std::make_unique<DesktopReviewPrompt>();
    platform->trackingPrompt = std::make_unique<DesktopTrackingPrompt>();
    platform->linkOpener = std::make_unique<DesktopLinkOpener>(config.linkProgram);
    platform->appLifetime = std::make_unique<AppLifetime>();
    return platform;
}

}  // namespace engine
