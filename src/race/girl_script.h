#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace race {

// A decor figure that plays its "Dying" animation when told to.
class GirlScript : public engine::Component {
public:
    static constexpr const char* DeathHash = "Dying";
    engine::Handle<engine::Animator> anim;

    void Start() override { anim = GetComponent<engine::Animator>(); }
    void TriggerAnimation() {
        if (engine::Animator* a = anim.Get()) a->Play(DeathHash);
    }
};

}  // namespace race
