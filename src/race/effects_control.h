#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/tween.h"

namespace race {

// The race screen's warning of a high heart rate: a pulsing overlay shown while the rate is
// above the shooting limit.
class EffectsControl : public engine::Component {
public:
    engine::Handle<engine::GameObject> highHrEffect;
    bool isHighHrActive = false;

    void PlayHighHrEffect(bool isHighHr);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween pulse_;
    engine::ScopedSubscriptions events_;
};

}  // namespace race
