#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace race {

// A volume on the track that plays its sound from the start when the local skier passes.
class SoundTrigger : public engine::Component {
public:
    engine::Handle<engine::AudioSource> source;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
