#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace race {

// One target of a stand: its hit zone (active only while it is the one being shot at), its
// centre (the aim grid's middle and the camera's goal) and the cap that flips down on a hit.
class Target : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::GameObject> cap;
    engine::Vector3 aimingTarget{0.0f};

    engine::GameObject* centerTarget() const { return centerTarget_.Get(); }
    void SetCenterTarget(engine::GameObject* center) { centerTarget_ = center; }

    void SetCurrentAim(const engine::Vector3& aim);
    void HideTarget();
    void DisableTarget();

    void Start() override;

private:
    engine::Handle<engine::GameObject> centerTarget_;
};

}  // namespace race
