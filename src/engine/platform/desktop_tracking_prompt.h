#pragma once

#include "engine/platform/tracking_prompt.h"

namespace engine {

// The desktop has no tracking prompt.
class DesktopTrackingPrompt final : public TrackingPrompt {
public:
    TrackingStatus Status() const override { return TrackingStatus::NOT_DETERMINED; }
    void Request() override {}
};

}  // namespace engine
