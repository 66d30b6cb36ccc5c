#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The social-network SDK, used for start-up and app-event analytics.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK; `onInitComplete` runs on the main thread once it has tried,
    // whether or not it succeeded (test IsInitialized there).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // Reports that the app was activated (opened or brought to the front).
    virtual void ActivateApp() = 0;
    virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace engine
