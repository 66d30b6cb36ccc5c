#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "race/effect.h"

#include <vector>

namespace race {

// Plays a skier's particle effects by type.
class EffectsStarter : public engine::Component {
public:
    std::vector<engine::Handle<Effect>> effects;

    // Every effect of that type, in list order; a type no effect has plays nothing.
    void PlayEffect(EffectsType type) {
        for (auto& h : effects)
            if (Effect* e = h.Get(); e && e->type == type) e->PlayEffect();
    }
};

}  // namespace race
