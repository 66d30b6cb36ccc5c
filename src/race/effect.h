#pragma once

#include "engine/component.h"
#include "race/particle_effect.h"

#include <memory>

namespace race {

enum class EffectsType : int { NpcFinishDisappear = 0 };

// One particle effect of a skier, known by its type.
class Effect : public engine::Component {
public:
    EffectsType type = EffectsType::NpcFinishDisappear;
    std::shared_ptr<ParticleEffect> effect = std::make_shared<ParticleEffect>();

    void PlayEffect() {
        if (effect) effect->Play();
    }
};

}  // namespace race
