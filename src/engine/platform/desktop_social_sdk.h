#pragma once

#include "engine/platform/social_sdk.h"

namespace engine {

// The desktop stand-in: initialises at once and sends nothing anywhere.
class DesktopSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override {}
    void LogEvent(std::string_view) override {}

private:
    bool initialized_ = false;
};

}  // namespace engine
