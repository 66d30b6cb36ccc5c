/*
 * Runs a two-step sign-in as a coroutine and logs its progress on a label. Start launches
 * SignInIE, which authenticates with the game service, takes the server auth code from it and
 * passes that code to the cloud SDK. The routine suspends at each WaitFor, and a result is read
 * only after its wait.
 */
#include "profile/dev/crashlytics_init.h"

#include "engine/platform/platform.h"
#include "engine/ui/label.h"
#include "profile/dev/developer_access.h"

void CrashlyticsInit::Awake() {
    // A refused panel has already been handed to Destroy, so it must not register itself as the
    // instance.
    if (!DeveloperAccess::Admit(*this, "CrashlyticsInit")) {
        return;
    }
    instance = this;
}

void CrashlyticsInit::Start() { engine::StartCoroutine(*this, SignInIE()); }

void CrashlyticsInit::Append(const std::string& text) {
    // The new text is added to what the label already shows, so earlier steps stay readable.
    // Without a label the text is dropped.
    if (engine::Label* label = infoText.Get()) {
        label->SetText(label->text() + text);
    }
}

engine::Routine CrashlyticsInit::SignInIE() {
    engine::Platform& platform = engine::Platform::Current();
    // Both services are needed; if either is absent the routine ends before calling the other.
    if (!platform.gameSignIn || !platform.cloudSdk) {
        Append("\nNO Success !");
        co_return;
    }
    platform.gameSignIn->Configure(engine::GameSignInConfig{true, false});
    auto authentication = platform.gameSignIn->Authenticate();
    co_await engine::WaitFor(authentication);
    const engine::GameSignInResult signedIn = authentication->Result();
    Append(signedIn.success ? "\nSuccess !" : "\nNO Success !");
    // Read after the authentication wait, because the cloud sign-in below depends on this code.
    authCode = platform.gameSignIn->ServerAuthCode();
    Append("\nBefore credentials");
    Append("\nsigning in with credentials before");
    // The SDK may finish on a worker thread; the result is read here, on the main thread.
    auto cloud = platform.cloudSdk->SignInWithGameServiceCredential(authCode);
    co_await engine::WaitFor(cloud);
    const engine::CloudSignInResult result = cloud->Result();
    Append("\nsigning in with credentials after");
    switch (result.status) {
    case engine::CloudTaskStatus::Cancelled: Append("\nSignInWithCredentialAsync was canceled."); break;
    case engine::CloudTaskStatus::Faulted:
        Append("\nSignInWithCredentialAsync encountered an error: " + result.error);
        break;
    case engine::CloudTaskStatus::Completed:
        // The cloud SDK of this platform layer reports no display name.
        Append("\nUser signed in successfully:  " + result.userId);
        Append("\nUID: " + result.userId);
        Append("\nname: ");
        break;
    }
}
