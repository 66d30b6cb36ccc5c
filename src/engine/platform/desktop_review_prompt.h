#pragma once

#include "engine/platform/review_prompt.h"

namespace engine {

// The desktop has no in-app review: every request reports an error at once.
class DesktopReviewPrompt final : public ReviewPrompt {
public:
    std::shared_ptr<PlatformOp<ReviewFlowResult>> RequestReviewFlow() override;
    std::shared_ptr<PlatformOp<ReviewLaunchResult>> LaunchReviewFlow(const ReviewInfo& info) override;
};

}  // namespace engine
