#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Label;
}

// A developer sign-in test screen: signs in to the game service with a server auth code,
// then to the cloud SDK with it, and appends the outcome of each step to its label. The
// code itself is never shown.
class CrashlyticsInit : public engine::Component {
public:
    static inline engine::Handle<CrashlyticsInit> instance;

    engine::Handle<engine::Label> infoText;
    std::string authCode;

    void Awake() override;
    void Start() override;

private:
    engine::Routine SignInIE();
    void Append(const std::string& text);
};
