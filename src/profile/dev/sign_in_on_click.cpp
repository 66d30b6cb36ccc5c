/*
 * Runs a two-stage sign-in: the game service authenticates the player and yields a server auth
 * code, which is then exchanged for a cloud sign-in. Start configures the game service, and
 * SignInWithPlayGames starts the coroutine that does the rest. Each stage needs the one before it,
 * so a failure is logged and ends the run.
 */
#include "profile/dev/sign_in_on_click.h"

#include <string>

#include "engine/log.h"
#include "engine/platform/platform.h"
#include "profile/dev/developer_access.h"

void SignInOnClick::Awake() { DeveloperAccess::Admit(*this, "SignInOnClick"); }

void SignInOnClick::Start() {
    engine::Platform& platform = engine::Platform::Current();
    // The platform may have no game service; then there is nothing to configure.
    if (platform.gameSignIn) {
        platform.gameSignIn->Configure(engine::GameSignInConfig{true, false});
    }
}

void SignInOnClick::SignInWithPlayGames() { engine::StartCoroutine(*this, SignInIE()); }

engine::Routine SignInOnClick::SignInIE() {
    engine::Platform& platform = engine::Platform::Current();
    // Both services are required before the first stage starts, so the player is not signed in to
    // one when the other is absent.
    if (!platform.gameSignIn || !platform.cloudSdk) {
        engine::Log::Error("SignInOnClick: no game service on this platform");
        co_return;
    }
    auto authentication = platform.gameSignIn->Authenticate();
    co_await engine::WaitFor(authentication);
    if (!authentication->Result().success) {
        engine::Log::Error("SignInOnClick: Failed to Sign in into Play Games Services");
        co_return;
    }
    const std::string code = platform.gameSignIn->ServerAuthCode();
    // Authentication can succeed and still yield no code, and the cloud stage has nothing to
    // present without one.
    if (code.empty()) {
        engine::Log::Error("SignInOnClick: Signed in to Play Games Services but failed to get the server auth code");
        co_return;
    }
    auto cloud = platform.cloudSdk->SignInWithGameServiceCredential(code);
    co_await engine::WaitFor(cloud);
    const engine::CloudSignInResult result = cloud->Result();
    // The error text is read only for a faulted task and the user id only for a completed one.
    switch (result.status) {
    case engine::CloudTaskStatus::Cancelled:
        engine::Log::Error("SignInOnClick: SignInWithCredentialAsync was canceled");
        break;
    case engine::CloudTaskStatus::Faulted:
        engine::Log::Error("SignInOnClick: SignInWithCredentialAsync encountered an error: " + result.error);
        break;
    case engine::CloudTaskStatus::Completed:
        engine::Log::Info("SignInOnClick: User signed in successfully: (" + result.userId + ")");
        break;
    }
}
