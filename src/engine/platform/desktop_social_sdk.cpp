/*
 * Sets the flag before running the callback, which can then see IsInitialized() as true; an empty
 * callback is skipped.
 */
#include "engine/platform/desktop_social_sdk.h"

namespace engine {

void DesktopSocialSdk::Init(std::function<void()> onInitComplete) {
    initialized_ = true;
    if (onInitComplete) {
        onInitComplete();
    }
}

}  // namespace engine
