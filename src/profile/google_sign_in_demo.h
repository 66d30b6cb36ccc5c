#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"

// The platform sign-in component of the start scene. It signs the player in to the
// platform's game service, hands the platform player id to the player object as its
// sign-in id, starts the initial load (on the id, on failure, or after a fall-back
// time) and registers a changed push token with the game server.
class GoogleSignInDemo : public engine::Component {
public:
    static constexpr double kFallbackSeconds = 15.0;

    static inline engine::Handle<GoogleSignInDemo> instance;

    std::string notificationToken = "0";
    bool initialCheck = true;
    // A cloud account was found by the dependency check; the fall-back then starts no load.
    bool accountFound = false;

    const std::string& localFirebaseID() const { return localFirebaseID_; }
    // Main thread only; a worker thread's id arrives through the main-thread queue.
    void SetLocalFirebaseID(std::string id) { localFirebaseID_ = std::move(id); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& sender);
    void SetNotifToken();

    // Developer paths that no flow calls. The dependency check takes the cloud user
    // signed in now as the player's sign-in id; the id-token sign-in takes the user it
    // signs in and asks the player object to post the id.
    void CheckFirebaseDependencies();
    void SignInWithGoogleOnFirebase(const std::string& idToken);

private:
    engine::Routine SignInAndroid();
    engine::Routine SignInIPhone();
    engine::Routine SetNotificationTokenIE(std::string token);
    engine::Routine CheckFirebaseDependenciesIE();
    void StartLoad();

    std::string localFirebaseID_ = "0";
    bool duplicate_ = false;
    engine::SignalToken profileToken_ = 0;
    engine::SignalToken tokenToken_ = 0;
    engine::SignalToken messageToken_ = 0;
};
