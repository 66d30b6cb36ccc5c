#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "race/discipline_data.h"

namespace race {

// A computer skier's opacity from its distance to the local skier: faint close to it (and to
// the camera behind it), opaque far away.
class AlphaDistance : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::GameObject> self;
    OpacityData opacityData;
    float currentAlpha = 0;

    void Init(engine::GameObject* selfObject, engine::GameObject* targetObject);
    float GetAlpha();
};

}  // namespace race
