#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "race/particle_effect.h"

namespace race {

enum class EffectsType : int { NpcFinishDisappear = 0 };

// One particle effect of a skier, known by its type.
class Effect : public engine::Component {
public:
    EffectsType type = EffectsType::NpcFinishDisappear;
    engine::Handle<ParticleEffect> effect;

    void Awake() override { effect = GetComponent<ParticleEffect>(); }
    void PlayEffect() {
        if (ParticleEffect* e = effect.Get()) e->Play();
    }
};

}  // namespace race
