/*
 * Turns a tracking status into its name; a number outside the enum, such as 7 cast to it, reads as
 * "NOT_DETERMINED".
 */
#include "engine/platform/tracking_prompt.h"

namespace engine {

const char* TrackingStatusName(TrackingStatus status) {
    switch (status) {
    case TrackingStatus::NOT_DETERMINED: return "NOT_DETERMINED";
    case TrackingStatus::RESTRICTED: return "RESTRICTED";
    case TrackingStatus::DENIED: return "DENIED";
    case TrackingStatus::AUTHORIZED: return "AUTHORIZED";
    }
    return "NOT_DETERMINED";
}

}  // namespace engine
