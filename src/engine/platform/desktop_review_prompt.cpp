/*
 * Both steps of the review flow return operations already completed with the same error.
 */
#include "engine/platform/desktop_review_prompt.h"

namespace engine {
namespace {
// Must not be empty: Ok() on both result types takes an empty error as success.
constexpr const char* kNoReview = "in-app review is not available on the desktop";
}

std::shared_ptr<PlatformOp<ReviewFlowResult>> DesktopReviewPrompt::RequestReviewFlow() {
    return PlatformOp<ReviewFlowResult>::Completed(ReviewFlowResult{kNoReview, {}});
}

std::shared_ptr<PlatformOp<ReviewLaunchResult>> DesktopReviewPrompt::LaunchReviewFlow(const ReviewInfo&) {
    return PlatformOp<ReviewLaunchResult>::Completed(ReviewLaunchResult{kNoReview});
}

}  // namespace engine
