/*
 * Sign-in hands back an operation already complete with success false, so no caller waits.
 */
#include "engine/platform/desktop_game_sign_in.h"

namespace engine {

std::shared_ptr<PlatformOp<GameSignInResult>> DesktopGameSignIn::Authenticate() {
    return PlatformOp<GameSignInResult>::Completed(GameSignInResult{false, {}});
}

}  // namespace engine
