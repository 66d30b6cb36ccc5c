#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform_op.h"

namespace engine {

struct GameSignInConfig {
    bool requestServerAuthCode = false;  // ask the service for a code the game's back end can redeem
    bool forceRefreshAuthCode = false;   // a fresh code even when one is still valid
};

struct GameSignInResult {
    bool success = false;
    std::string playerId;  // the game service's id of the signed-in player; empty on failure
};

// The phone platform's game service: one on Android (which can also hand out a
// server auth code), another on iOS, none on the desktop.
class GameSignIn {
public:
    virtual ~GameSignIn() = default;

    // Configures the service's client, initialises it and makes it the app's active
    // game service.
    virtual void Configure(const GameSignInConfig& config) = 0;
    // Signs the local player in.
    virtual std::shared_ptr<PlatformOp<GameSignInResult>> Authenticate() = 0;
    // After a successful sign-in with a configured auth code: the code; otherwise empty.
    virtual std::string ServerAuthCode() const = 0;
};

}  // namespace engine
