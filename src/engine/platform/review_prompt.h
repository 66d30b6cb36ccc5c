#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform_op.h"

namespace engine {

// What the platform hands back for one review flow; passed on to the launch.
struct ReviewInfo {
    std::string flowId;
};

struct ReviewFlowResult {
    std::string error;  // empty when the platform offers a flow
    ReviewInfo info;

    bool Ok() const { return error.empty(); }
};

struct ReviewLaunchResult {
    std::string error;  // empty when the flow ran to its end

    bool Ok() const { return error.empty(); }
};

// The platform's in-app review prompt. Whether the player rated is never told.
class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;

    // Asks for a review flow.
    virtual std::shared_ptr<PlatformOp<ReviewFlowResult>> RequestReviewFlow() = 0;
    // Shows the flow; completes when the platform reports the flow done.
    virtual std::shared_ptr<PlatformOp<ReviewLaunchResult>> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace engine
