#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Label;
}

namespace race {

// The "+" and pick-up amount that flies from a collected pick-up to the HUD's energy number.
class MagnetText : public engine::Component {
public:
    engine::Handle<engine::Label> ammount;
    engine::Handle<engine::GameObject> textObject;
    // Where the text flies to, and how long it takes.
    engine::Handle<engine::GameObject> destination;
    float flightTime = 0.75f;

    // `fromPosition`: where the text starts, in screen coordinates (x, y; see engine::Screen).
    void StarMoving(const engine::Vector3& fromPosition, engine::GameObject* other = nullptr);
    void OnComplete();
};

}  // namespace race
