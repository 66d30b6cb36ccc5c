#pragma once

#include "engine/signal.h"

namespace engine {

// The platform's tracking authorisation status, with the platform's numbers.
enum class TrackingStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

// "NOT_DETERMINED", "RESTRICTED", "DENIED" or "AUTHORIZED".
const char* TrackingStatusName(TrackingStatus status);

// The platform's tracking-permission prompt. Where the platform has none, the
// status reads NOT_DETERMINED, Request does nothing and `completed` never fires.
class TrackingPrompt {
public:
    virtual ~TrackingPrompt() = default;

    virtual TrackingStatus Status() const = 0;
    // Asks the platform to show its prompt.
    virtual void Request() = 0;

    // Raised on the main thread with the status the prompt ended with.
    Signal<TrackingStatus> completed;
};

}  // namespace engine
