#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/platform_op.h"
#include "engine/signal.h"

namespace engine {

enum class DependencyStatus { Available, Unavailable };

// How an SDK task ended.
enum class CloudTaskStatus { Completed, Cancelled, Faulted };

struct CloudSignInResult {
    CloudTaskStatus status = CloudTaskStatus::Faulted;
    std::string userId;  // the cloud's own user id, when completed
    std::string error;   // why it did not complete
};

// The cloud SDK: dependency check, authentication, push messaging and analytics.
class CloudSdk {
public:
    virtual ~CloudSdk() = default;

    // Checks (and where it can, fixes) what the SDK needs on this device.
    virtual std::shared_ptr<PlatformOp<DependencyStatus>> CheckAndFixDependencies() = 0;
    // Starts the SDK's authentication without a credential (the iOS path).
    virtual void InitializeAuth() = 0;
    // Signs in with a credential built from the game service's server auth code.
    // The operation may complete on a worker thread of the SDK.
    virtual std::shared_ptr<PlatformOp<CloudSignInResult>> SignInWithGameServiceCredential(
        const std::string& serverAuthCode) = 0;
    // Signs in with an account credential built from an account's id token. The
    // operation may complete on a worker thread of the SDK.
    virtual std::shared_ptr<PlatformOp<CloudSignInResult>> SignInWithAccountIdToken(const std::string& idToken) = 0;
    // The id of the cloud user signed in now; empty when nobody is.
    virtual std::string CurrentUserId() const = 0;
    // An analytics event by name, without parameters.
    virtual void LogEvent(std::string_view name) = 0;

    // Push messaging, raised on the main thread: a new registration token, and the
    // sender of a message that arrived.
    Signal<const std::string&> tokenReceived;
    Signal<const std::string&> messageReceived;
};

}  // namespace engine
