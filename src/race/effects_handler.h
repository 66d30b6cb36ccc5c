#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "race/particle_effect.h"

#include <memory>

namespace race {

// The local skier's boost effect (an instance that follows the skier at the top of the scene)
// and the trail of its skis, which emit while the skier is boosted.
class EffectsHandler : public engine::Component {
public:
    bool useEffects = true;
    engine::Prefab effectPrefab;
    std::shared_ptr<ParticleEffect> boostVfx;
    std::shared_ptr<ParticleEffect> trailVfx;
    // The boost effect's instance, at the top of the scene.
    engine::Handle<engine::GameObject> effectInstance;

    void ToggleBoostVfx(bool play);

    void Start() override;
    // The boost starts and ends with the skier's own flag (a range area turns it off too).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Component> player_;
    bool wasBoosted_ = false;
};

}  // namespace race
