#pragma once

#include "engine/component.h"
#include "engine/routine.h"

// A developer button that signs in to the game service and then to the cloud SDK, logging
// each outcome; the server auth code is never logged.
class SignInOnClick : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void SignInWithPlayGames();

private:
    engine::Routine SignInIE();
};
