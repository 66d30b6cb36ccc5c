#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace race {

class BoostHandler;

// Behind the boost button: its press and release.
class BoostUi : public engine::Component {
public:
    engine::Handle<BoostHandler> boostHandler;
    void OnBoost(bool isBoosted);
};

}  // namespace race
