#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/app_lifetime.h"
#include "engine/platform/cloud_sdk.h"
#include "engine/platform/device_info.h"
#include "engine/platform/game_sign_in.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/review_prompt.h"
#include "engine/platform/social_sdk.h"
#include "engine/platform/tracking_prompt.h"

namespace engine {

// What the desktop services are built from (the command line's --home and the
// build's version).
struct DesktopPlatformConfig {
    std::filesystem::path homeDir;  // where the device id file lives; empty: the engine's home root
    std::string appVersion;         // empty: the build's version
    std::string linkProgram = "xdg-open";
};

// The phone platform's services, reached by game code through `Platform::Current()`.
// Main thread only; the services themselves document what they do on other threads.
struct Platform {
    std::unique_ptr<DeviceInfo> deviceInfo;
    std::unique_ptr<GameSignIn> gameSignIn;
    std::unique_ptr<CloudSdk> cloudSdk;
    std::unique_ptr<SocialSdk> socialSdk;
    std::unique_ptr<ReviewPrompt> reviewPrompt;
    std::unique_ptr<TrackingPrompt> trackingPrompt;
    std::unique_ptr<LinkOpener> linkOpener;
    std::unique_ptr<AppLifetime> appLifetime;

    // The installed platform; when none is installed, the desktop one (over the
    // engine's home root) is made and installed.
    static Platform& Current();
    // Installs `platform` (null: none, so the next Current() makes the desktop one)
    // and hands back the one it replaces.
    static std::unique_ptr<Platform> SetCurrent(std::unique_ptr<Platform> platform);

    static std::unique_ptr<Platform> MakeDesktop(const DesktopPlatformConfig& config);
};

}  // namespace engine
