#pragma once

#include "engine/platform/game_sign_in.h"

namespace engine {

// The desktop has no game service: every sign-in fails at once, so the game goes
// on without a platform player id.
class DesktopGameSignIn final : public GameSignIn {
public:
    void Configure(const GameSignInConfig&) override {}
    std::shared_ptr<PlatformOp<GameSignInResult>> Authenticate() override;
    std::string ServerAuthCode() const override { return {}; }
};

}  // namespace engine
